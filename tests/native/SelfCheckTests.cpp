// SelfCheckTests.cpp — the compile's digest record read back by the installer's check: what it covers,
// and every cut, changed byte and altered signature it refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder/core/pe/PeExecutableResources.h"
#include "common/core/LittleEndian.h"
#include "common/core/project/BundleDigest.h"
#include "common/core/project/BundleLayout.h"
#include "install/core/start/SelfCheck.h"
#include "tests/support/Sha256.h"
#include "tests/support/SmallPeImage.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

using namespace test::pe;
namespace fs = std::filesystem;

const ResourceKey kBundle{ResourceName::Number(kBundleResourceType), {kBundleResourceName, 0}, kBundleResourceLanguage};
const ResourceKey kDigest{
    ResourceName::Number(kBundleResourceType), {kBundleDigestResourceName, 0}, kBundleResourceLanguage};
// The security directory's entry in SmallImage's PE32+ optional header.
constexpr size_t kSecurityEntry = kOptional + 112 + 8 * 4;

// Bytes deflate cannot shrink, so that the bundle stores them as they are.
std::string Noise(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

void WriteBytes(const String& file, const std::string& bytes) {
  FileStream(file, OpenMode::Create).Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// Installers made from small images with .rsrc last or in the middle, their bundle written by the compile's
// writer, then checked as the installer checks itself, the resources found as its loader finds them.
class SelfCheckTest : public ::testing::TestWithParam<bool> {
 protected:
  test::TempFolder temp;
  String runtime = temp.File("Installer.EXE");
  String installer = temp.File("Install.EXE");
  String folder = temp.File("Assemble/");
  SignatureVerdict verdict = SignatureVerdict::Unsigned;
  int signatureChecks = 0;

  void SetUp() override {
    ResourceTable table;
    table[{ResourceName::Number(24), ResourceName::Number(1), 1033}] = InMemory("<assembly/>", 65001);
    WriteBytes(runtime, SmallImage(table, GetParam(), ""));
    fs::create_directories(fs::path(folder));
    WriteBytes(folder + u"InstallScript.txt", "Zolta Test App\r\n");
    WriteBytes(folder + u"Files.RAR", Noise(300000));
    ASSERT_TRUE(PeExecutableResources().AddSupportBundle(runtime, folder, kBundleResourceName, installer));
  }

  OwnFile Own(const String& file) {
    const std::optional<ReadBack> image = ReadImage(file);
    OwnFile own{file, {}, {}, [this] {
                  ++signatureChecks;
                  return verdict;
                }};
    if (image && image->table.contains(kDigest)) own.DigestRecord = image->table.at(kDigest).Bytes;
    if (image && image->table.contains(kBundle))
      own.Bundle = {image->table.at(kBundle).Offset, image->table.at(kBundle).Size};
    return own;
  }
  bool Intact(const String& file) { return IsOwnFileIntact(Own(file)); }

  // The installer with a certificate table of `size` bytes appended, as a signing tool appends it.
  std::string Signed(std::string bytes, std::uint32_t size) {
    Put32(bytes, kSecurityEntry, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, kSecurityEntry + 4, size);
    return bytes + std::string(size, 'S');
  }
};

// The record names the bundle the installer reads, the file's whole length and the SHA-256 of exactly the
// bundle's bytes (against the tests' own SHA-256). An installer remade from an installer, as the compile
// remakes the uninstaller, carries one record, of its new bundle.
TEST_P(SelfCheckTest, TheRecordCoversTheBundleAsWrittenAndTheFilesLength) {
  for (const String& file : {installer, temp.File("Remade.EXE")}) {
    if (file != installer) {
      WriteBytes(folder + u"Files.RAR", "a smaller archive");
      ASSERT_TRUE(PeExecutableResources().AddSupportBundle(installer, folder, kBundleResourceName, file));
    }
    const std::string bytes = ReadWholeFile(file);
    const OwnFile own = Own(file);
    ASSERT_TRUE(own.DigestRecord && own.Bundle);
    const std::optional<BundleDigest> digest = ReadDigestRecord(*own.DigestRecord);
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->FileLength, bytes.size());
    EXPECT_EQ(digest->Bundle.Offset, own.Bundle->Offset);
    EXPECT_EQ(digest->Bundle.Size, own.Bundle->Size);
    EXPECT_EQ(HexDigest(digest->Sha256),
              test::Sha256Hex(std::string_view(bytes).substr(own.Bundle->Offset, own.Bundle->Size)));
    EXPECT_EQ(Get32(bytes, kOptional + 64), ReferenceChecksum(bytes, kOptional + 64))
        << "the record is in the checksum";
    EXPECT_TRUE(Intact(file));
    EXPECT_EQ(ReadImage(file)->table.size(), 3u);
  }
  EXPECT_EQ(signatureChecks, 0) << "an unsigned file is never given to the signature check";
}

TEST_P(SelfCheckTest, ACutOrAChangedByteInWhatTheInstallerReadsIsRefused) {
  const std::string good = ReadWholeFile(installer);
  const OwnFile own = Own(installer);
  const std::uint64_t bundle = own.Bundle->Offset, end = bundle + own.Bundle->Size;
  const String damaged = temp.File("Damaged.EXE");
  const struct {
    const char* what;
    std::function<std::string(std::string)> change;
  } cases[] = {
      {"cut inside the headers", [](std::string b) { return b.substr(0, 200); }},
      {"cut inside the image before the bundle", [&](std::string b) { return b.substr(0, bundle - 100); }},
      {"cut inside the bundle", [&](std::string b) { return b.substr(0, bundle + 70000); }},
      {"cut at the bundle's end", [&](std::string b) { return b.substr(0, end); }},
      {"cut by one byte", [](std::string b) { return b.substr(0, b.size() - 1); }},
      {"bytes appended", [](std::string b) { return b + "more"; }},
      {"the bundle's first byte",
       [&](std::string b) {
         b[bundle] ^= 1;
         return b;
       }},
      {"a byte of the archive",
       [&](std::string b) {
         b[bundle + 150000] ^= 0x40;
         return b;
       }},
      {"the bundle's last byte",
       [&](std::string b) {
         b[end - 1] ^= 1;
         return b;
       }},
  };
  // The resources are where the headers, which the loader maps, say they are.
  OwnFile mapped = own;
  mapped.Path = damaged;
  for (const auto& c : cases) {
    WriteBytes(damaged, c.change(good));
    EXPECT_FALSE(IsOwnFileIntact(mapped)) << c.what;
  }
  // The record itself, the loader's copy of it changed.
  for (const std::size_t field : {kDigestFileLength, kDigestBundleOffset, kDigestBundleSize, kDigestSha256 + 31}) {
    OwnFile changed = own;
    (*changed.DigestRecord)[field] ^= 1;
    EXPECT_FALSE(IsOwnFileIntact(changed)) << field;
  }
  OwnFile missing = own;
  missing.DigestRecord.reset();
  EXPECT_FALSE(IsOwnFileIntact(missing)) << "a runtime without a record";
  EXPECT_FALSE(IsOwnFileIntact({temp.File("absent.exe"), own.DigestRecord, own.Bundle, {}}));
}

// The record counts the file without its certificate table; only a signature whose digest no longer matches
// refuses, and a certificate table that does not end the file is an incomplete file.
TEST_P(SelfCheckTest, ASignedFileIsCheckedWithoutItsCertificateTable) {
  const std::string good = ReadWholeFile(installer);
  const String signedFile = temp.File("Signed.EXE");
  WriteBytes(signedFile, Signed(good, 2048));
  EXPECT_EQ(LengthWithoutSignature(signedFile)->Length, good.size());
  const struct {
    SignatureVerdict verdict;
    bool intact;
  } verdicts[] = {
      {SignatureVerdict::Intact, true}, {SignatureVerdict::Unsigned, true}, {SignatureVerdict::Altered, false}};
  for (const auto& v : verdicts) {
    verdict = v.verdict;
    EXPECT_EQ(Intact(signedFile), v.intact) << static_cast<int>(v.verdict);
  }
  EXPECT_EQ(signatureChecks, 3);
  verdict = SignatureVerdict::Intact;
  WriteBytes(signedFile, Signed(good, 2048).substr(0, good.size() + 1000));
  EXPECT_FALSE(Intact(signedFile)) << "cut inside the certificate table";
  WriteBytes(signedFile, Signed(good, 2048) + "after");
  EXPECT_FALSE(Intact(signedFile)) << "bytes after the certificate table";
}

INSTANTIATE_TEST_SUITE_P(RsrcLastOrInTheMiddle, SelfCheckTest, ::testing::Bool());

}  // namespace
}  // namespace zi
