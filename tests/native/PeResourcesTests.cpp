// PeResourcesTests.cpp — resource sections written into small PE images and read back.
#include <gtest/gtest.h>

#include <chrono>

#include "builder/core/pe/PeChecksum.h"
#include "builder/core/pe/PeExecutableResources.h"
#include "builder/core/pe/PeLayout.h"
#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "common/core/LittleEndian.h"
#include "common/core/ZipExtract.h"
#include "tests/native/ZipPeers.h"
#include "tests/support/SmallPeImage.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

using namespace test::pe;
namespace fs = std::filesystem;

void WriteBytes(const String& file, const std::string& bytes) {
  FileStream(file, OpenMode::Create).Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

const ResourceKey kIcon{ResourceName::Number(3), ResourceName::Number(1), 1033};
const ResourceKey kManifest{ResourceName::Number(24), ResourceName::Number(1), 1033};
const ResourceKey kNamed{{u"BITMAPS", 0}, {u"LOGO", 0}, 0};
const ResourceKey kBundle{ResourceName::Number(10), {u"SUPPORTFILES", 0}, 0x800};

ResourceTable RuntimeTable() {
  ResourceTable table;
  table[kIcon] = InMemory("icon image bytes");
  table[kManifest] = InMemory("<assembly/>", 65001);
  table[kNamed] = InMemory("BM logo");
  return table;
}

class PeResourcesTest : public ::testing::TestWithParam<bool> {
 protected:
  test::TempFolder temp;
  String exe = temp.File("Installer.EXE");
  String bundle = temp.File("Support.zip");
  std::string bundleBytes = std::string(3 * kFileAlign + 5, 'Z') + "end";
  std::string overlay = "OVERLAY-AFTER-THE-SECTIONS";
};

// With .rsrc in the middle the bundle goes into a new last section; with .rsrc
// last it is rewritten where it stands. Either way every other byte survives.
TEST_P(PeResourcesTest, BundleAndIconAreAddedAndEverythingElseIsKept) {
  const bool rsrcLast = GetParam();
  const std::string original = SmallImage(RuntimeTable(), rsrcLast, rsrcLast ? "" : overlay);
  WriteBytes(exe, original);
  WriteBytes(bundle, bundleBytes);
  WriteBytes(temp.File("app.ico"), std::string("\0\0\1\0\1\0"
                                               "\x20\x20\0\0\1\0\x20\0"
                                               "\x05\0\0\0\x16\0\0\0",
                                               22) +
                                       "FIRST");

  PeExecutableResources resources;
  ASSERT_TRUE(resources.AddSupportResource(exe, bundle, u"SUPPORTFILES"));
  ASSERT_TRUE(resources.ReplaceExeIcon(temp.File("app.ico"), exe));

  const std::optional<ReadBack> image = ReadImage(exe);
  ASSERT_TRUE(image);
  ResourceTable expected = RuntimeTable();
  expected[kBundle] = InMemory(bundleBytes);
  expected[{ResourceName::Number(3), ResourceName::Number(1), 0}] = InMemory("FIRST");
  ASSERT_EQ(image->table.size(), expected.size());
  for (const auto& [key, data] : expected) {
    ASSERT_TRUE(image->table.contains(key));
    EXPECT_EQ(image->table.at(key).Bytes, data.Bytes);
    EXPECT_EQ(image->table.at(key).CodePage, data.CodePage);
  }
  const std::string written = ReadWholeFile(exe);
  const size_t kept = rsrcLast ? kHeaders + kFileAlign : original.size();
  EXPECT_EQ(written.substr(kHeaders, kept - kHeaders), original.substr(kHeaders, kept - kHeaders));
  EXPECT_EQ(written.size() % kFileAlign, 0u) << written.size();
  EXPECT_EQ(Get16(written, kCoff + 2), rsrcLast ? 2u : 4u)
      << "at most one section is added, however often it is updated";
  EXPECT_EQ(Get32(written, kOptional + 64), ReferenceChecksum(written, kOptional + 64));
  EXPECT_EQ(Get32(written, kOptional + 56) % kSectionAlign, 0u);
  if (!rsrcLast) {
    EXPECT_EQ(Get32(written, kSections + 40 * 3 + 20) % 4096, 0u)
        << "an added section starts on a page boundary in the file, so a loader can map it lazily";
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(exe + u".resources")));

  // The compile adds the icon first, while the image is small: the same bytes either way.
  WriteBytes(exe, original);
  ASSERT_TRUE(resources.ReplaceExeIcon(temp.File("app.ico"), exe));
  ASSERT_TRUE(resources.AddSupportResource(exe, bundle, u"SUPPORTFILES"));
  EXPECT_TRUE(ReadWholeFile(exe) == written);
}

INSTANTIATE_TEST_SUITE_P(ResourceSectionPlace, PeResourcesTest, ::testing::Bool());

// However the writes split the file, odd lengths and long runs of 0xFF included, the sum is the same.
TEST(PeResources, ChecksumDoesNotDependOnHowTheBytesArrive) {
  std::string bytes(300'001, '\xFF');
  for (size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
  for (const size_t piece : {size_t{1}, size_t{3}, size_t{4096}, size_t{131'073}, bytes.size()}) {
    PeChecksum checksum;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      checksum.Add(bytes.data() + at, std::min(piece, bytes.size() - at));
    }
    EXPECT_EQ(checksum.Value(), ReferenceChecksum(bytes)) << piece;
  }
}

// A signed runtime's signature goes with the update, its bytes too: the compile signs the result anew.
TEST(PeResources, ASignatureAtTheEndIsDropped) {
  test::TempFolder temp;
  const String exe = temp.File("x.exe"), bundle = temp.File("Support.zip");
  WriteBytes(bundle, "PK bundle");
  for (const bool rsrcLast : {false, true}) {
    std::string image = SmallImage(RuntimeTable(), rsrcLast, "");
    const std::string certificate("\x10\0\0\0\0\x02\x02\0CERTIFIC", 16);
    Put32(image, kOptional + 112 + 32, static_cast<std::uint32_t>(image.size()));
    Put32(image, kOptional + 112 + 36, static_cast<std::uint32_t>(certificate.size()));
    WriteBytes(exe, image + certificate);
    ASSERT_TRUE(PeExecutableResources().AddSupportResource(exe, bundle, u"SUPPORTFILES")) << rsrcLast;
    const std::string written = ReadWholeFile(exe);
    EXPECT_EQ(written.find("CERTIFIC"), std::string::npos) << rsrcLast;
    EXPECT_EQ(Get32(written, kOptional + 112 + 36), 0u);
    const std::optional<ReadBack> back = ReadImage(exe);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->table.size(), RuntimeTable().size() + 1);
  }
}

TEST(PeResources, RefusalsLeaveTheFileAsItWas) {
  test::TempFolder temp;
  const String exe = temp.File("x.exe"), bundle = temp.File("Support.zip");
  WriteBytes(bundle, "PK");
  std::string looping = SmallImage(RuntimeTable(), false, "");
  // The root's first entry points back at the root as a directory of names.
  Put32(looping, 3 * kFileAlign + 16 + 4, 0x80000000u);
  const std::pair<const char*, std::string> cases[] = {
      {"not an image", "MZ but nothing more"},
      {"resource directory pointing at itself", looping},
      {"no free section header",
       [] {
         std::string image = SmallImage(RuntimeTable(), false, "");
         std::fill(image.begin() + kSections + 3 * 40, image.begin() + kHeaders, 'x');
         Put32(image, kSections + 20, kSections + 3 * 40);  // .text's data right after the table
         return image;
       }()},
  };
  for (const auto& [label, bytes] : cases) {
    WriteBytes(exe, bytes);
    EXPECT_FALSE(PeExecutableResources().AddSupportResource(exe, bundle, u"SUPPORTFILES")) << label;
    EXPECT_EQ(ReadWholeFile(exe), bytes) << label;
  }
  EXPECT_FALSE(PeExecutableResources().AddSupportResource(exe, temp.File("absent.zip"), u"SUPPORTFILES"));
  EXPECT_FALSE(PeExecutableResources().AddSupportResource(temp.File("absent.exe"), bundle, u"SUPPORTFILES"));
}

// A file above 16 MiB whose samples shrink but whose whole does not: it is deflated, cut off and stored.
std::string SamplesShrinkWholeDoesNot() {
  constexpr size_t kSize = (17u << 20) + 3, kSample = 8192;
  std::string bytes = test::RandomBytes(kSize, 11);
  for (size_t i = 0; i < 8; ++i) bytes.replace((kSize - kSample) / 7 * i, kSample, std::string(kSample, 'a'));
  return bytes;
}

// Entries of odd sizes, deflated, stored from memory, stored by copy and stored after deflating
// came out larger: the bundle written into the image reads back through our reader and unzip, the
// copied data starts on a page boundary and the checksum matches, whether the sums of a file were
// taken ahead, taken ahead of a file that then changed, or taken as it is copied.
TEST(PeResources, TheBundleIsWrittenIntoTheImageAndReadsBack) {
  test::TempFolder temp;
  const test::Tree tree = {
      {"Files.RAR", std::string("Rar!\x1a\x07\x01\x00", 8) + test::RandomBytes(300'001, 5)},
      {"Installer.EXE", test::TextBytes(100'003)},
      {"InstallScript.txt", test::TextBytes(777)},
      {"Empty.txt", ""},
      {"Docs", "<folder>"},
  };
  const std::string big = SamplesShrinkWholeDoesNot();
  const fs::path folder = temp.Path() / "Assemble";
  const String rar = (folder / "Files.RAR").u16string();
  for (const bool rsrcLast : {false, true}) {
    for (const char* sums : {"copied", "ahead", "changed"}) {
      const std::string label = std::string(rsrcLast ? "rsrc last, " : "rsrc inside, ") + sums;
      fs::remove_all(folder);
      test::WriteTree(folder, tree);
      if (std::string(sums) == "copied") WriteBytes((folder / "Docs/Big.bin").u16string(), big);
      const String exe = temp.File("Installer.EXE"), output = temp.File("Install.EXE.partial");
      const std::string original = SmallImage(RuntimeTable(), rsrcLast, "");
      WriteBytes(exe, original);
      PeExecutableResources resources;
      if (std::string(sums) != "copied") resources.ExpectBundled(rar);
      if (std::string(sums) == "changed") {
        std::string changed = tree.at("Files.RAR");
        changed[100'000] ^= 0x55;
        WriteBytes(rar, changed);
        fs::last_write_time(fs::path(rar), fs::last_write_time(fs::path(rar)) + std::chrono::seconds(2));
      }
      ASSERT_TRUE(resources.AddSupportBundle(exe, folder.u16string() + u"/", u"SUPPORTFILES", output)) << label;
      EXPECT_EQ(ReadWholeFile(exe), original) << label;

      const std::string written = ReadWholeFile(output);
      EXPECT_EQ(Get32(written, kOptional + 64), ReferenceChecksum(written, kOptional + 64)) << label;
      const std::optional<ReadBack> image = ReadImage(output);
      ASSERT_TRUE(image && image->table.contains(kBundle)) << label;
      EXPECT_EQ(image->table.size(), RuntimeTable().size() + 2) << label << ": the bundle and its digest record";
      const ResourceData& bundle = image->table.at(kBundle);
      const size_t rarData = written.find(std::string("Rar!\x1a\x07\x01\x00", 8), bundle.Offset);
      EXPECT_EQ(rarData % 65536, 0u) << label;

      const fs::path zip = temp.Path() / "bundle.zip";
      WriteBytes(zip.u16string(), bundle.Bytes);
      std::string peer;
      EXPECT_EQ(test::RunPeer("unzip -t -q " + test::Quote(zip), &peer), 0) << label << peer;
      fs::remove_all(temp.Path() / "out");
      ExtractZip(zip.u16string(), (temp.Path() / "out").u16string());
      EXPECT_TRUE(test::ReadTree(temp.Path() / "out") == test::ReadTree(folder)) << label;
    }
  }
}

// Parts summed apart at odd and even offsets, bytes replaced and bytes cut off: the sum is the
// reference checksum of what the file holds at the end.
TEST(PeResources, ChecksumOfPartsReplacementsAndCuts) {
  std::string bytes = test::RandomBytes(100'001, 9);
  PeChecksum checksum;
  checksum.Add(bytes.data(), 40'001);
  PeChecksum apart;  // bytes 40001 to 70001, as if at offset 0
  apart.Add(bytes.data() + 40'001, 30'000);
  checksum.MergeAt(40'001, apart);
  checksum.SetEnd(70'001);
  checksum.Add(bytes.data() + 70'001, 30'000);
  const std::string now = "replaced";
  checksum.RemoveAt(12'345, bytes.data() + 12'345, now.size());
  checksum.AddAt(12'345, now.data(), now.size());
  bytes.replace(12'345, now.size(), now);
  checksum.RemoveAt(90'000, bytes.data() + 90'000, 10'001);
  checksum.SetEnd(90'000);
  bytes.resize(90'000);
  EXPECT_EQ(checksum.Value(), ReferenceChecksum(bytes));
}

// A refused image or a folder that cannot be read leaves no output; the image stays as it was.
TEST(PeResources, AFailedBundleLeavesNoOutput) {
  test::TempFolder temp;
  const String exe = temp.File("x.exe"), output = temp.File("Install.EXE.partial");
  WriteBytes(exe, "MZ but nothing more");
  fs::create_directories(temp.Path() / "Assemble");
  WriteBytes(temp.File("Assemble/a.txt"), "a");
  EXPECT_FALSE(PeExecutableResources().AddSupportBundle(exe, temp.File("Assemble/"), u"SUPPORTFILES", output));
  EXPECT_FALSE(fs::exists(fs::path(output)));
  const std::string image = SmallImage(RuntimeTable(), false, "");
  WriteBytes(exe, image);
  EXPECT_THROW(PeExecutableResources().AddSupportBundle(exe, temp.File("absent/"), u"SUPPORTFILES", output), FileError);
  EXPECT_FALSE(fs::exists(fs::path(output)));
  EXPECT_EQ(ReadWholeFile(exe), image);
}

}  // namespace
}  // namespace zi
