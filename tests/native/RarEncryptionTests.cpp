// RarEncryptionTests.cpp — encrypted archives through the interface: the corpus with its
// passwords, wrong passwords, each way a password comes, and none at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/support/RarApiDriver.h"
#include "tests/support/RarManifest.h"
#include "tests/support/RarWriter.h"
#include "tests/support/Sha256.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

// Runs encrypted RAR archives through the library's interface and compares results, written files
// and password requests with a manifest. The corpus and its passwords are each read once and feed
// the parameterized suites instantiated at the end. In those suites Extract unpacks an archive
// into a temporary folder and returns the run's record with a hash per file, which the tests hold
// against ManifestFiles. The remaining tests take fixed archives, drive the handle directly or
// build small archives in memory.
const std::vector<test::ManifestArchive>& EncryptedCorpus() {
  static const std::vector<test::ManifestArchive> corpus =
      test::ReadRarManifest(RAR_TESTDATA_DIR, "MANIFEST-with-passwords.tsv");
  return corpus;
}

// Keyed by archive name. The map lives until the program ends, so iterators into it stay valid in
// the tests.
const std::map<std::string, std::string>& Passwords() {
  static const std::map<std::string, std::string> passwords = test::ReadRarPasswords(RAR_TESTDATA_DIR);
  return passwords;
}

// Keeps the corpus order and drops archives without a password entry, which is why the test using
// this list can dereference its password lookup unchecked.
std::vector<test::ManifestArchive> WithKnownPassword() {
  std::vector<test::ManifestArchive> known;
  for (const test::ManifestArchive& a : EncryptedCorpus()) {
    if (Passwords().contains(a.name)) known.push_back(a);
  }
  return known;
}

String ArchivePath(const std::string& name) { return FromUtf8(std::string(RAR_TESTDATA_DIR) + "/" + name); }

// Goes by the file name, not the contents: a RAR 5.0 archive added to the corpus without "rar5" in
// its name would be expected to fail with ERAR_BAD_DATA.
bool IsRar5(const std::string& archive) { return archive.find("rar5") != std::string::npos; }

// RAR 5.0 stores a value that tells a wrong password; RAR 4.x cannot tell it from damage.
int WrongPasswordResult(const std::string& archive) { return IsRar5(archive) ? ERAR_BAD_PASSWORD : ERAR_BAD_DATA; }

// Tested against the archive's flags, while the next mask is tested against an entry's flags; the
// two are not interchangeable.
constexpr unsigned int kEncryptedHeaders = 0x80;
constexpr unsigned int kEncryptedEntry = 0x04;

// Holds values only, so it outlives the temporary folder the files were written to.
struct Extraction {
  test::ApiRun run;
  std::map<std::string, std::string> files;  // path with '/' to the SHA-256 of its bytes
};

// Files are hashed before returning because the folder goes away with temp. Null credentials mean
// that no password is supplied.
Extraction Extract(const std::string& archive, const test::Credentials* credentials) {
  test::TempFolder temp;
  const fs::path out = temp.Path() / "out";
  Extraction e{test::RunArchive(ArchivePath(archive), RAR_OM_EXTRACT, RAR_EXTRACT, out.u16string(), 1, credentials),
               {}};
  // A run that fails at opening may create no folder, and iterating over a missing one would
  // throw; the empty map then says that nothing was written.
  if (!fs::exists(out)) return e;
  for (const auto& item : fs::recursive_directory_iterator(out)) {
    if (!item.is_regular_file()) continue;
    // Relative paths with forward slashes match the manifest's keys: out/dir/x.txt becomes
    // dir/x.txt.
    e.files[ToUtf8(fs::relative(item.path(), out).generic_u16string())] =
        test::Sha256Hex(test::TempFolder::ReadBytes(item.path().u16string()));
  }
  return e;
}

// Rows of other kinds are left out, just as Extract leaves out everything but regular files, so
// the two maps can be compared directly.
std::map<std::string, std::string> ManifestFiles(const test::ManifestArchive& a) {
  std::map<std::string, std::string> files;
  for (const test::ManifestRow& row : a.rows) {
    if (row.kind == "file") files[row.path] = row.sha256;
  }
  return files;
}

std::size_t Count(const test::ApiRun& run, unsigned int message) {
  return static_cast<std::size_t>(std::count(run.messages.begin(), run.messages.end(), message));
}

// Neither fixture holds state; they only separate the full corpus from the archives with a known
// password. The plain TEST cases named EncryptedArchive below do not use this class.
class EncryptedArchive : public ::testing::TestWithParam<test::ManifestArchive> {};
class EncryptedArchiveWithPassword : public ::testing::TestWithParam<test::ManifestArchive> {};

// Lower bounds let the corpus grow, yet catch a manifest or password list that was read only in
// part, which would quietly shrink the suites below.
TEST(EncryptedCorpusManifest, IsReadableAndHasPasswords) {
  EXPECT_GE(EncryptedCorpus().size(), 11u);
  EXPECT_GE(Passwords().size(), 9u);
}

// Each way gives the same files; the callback is asked once, and RARSetPassword
// asks nothing, but comes too late for headers that are encrypted.
TEST_P(EncryptedArchiveWithPassword, ExtractsAsTheManifestSaysWithIt) {
  const test::ManifestArchive& a = GetParam();
  const auto password = Passwords().find(a.name);
  // The manifest's hashes describe a full extraction only where it records success.
  ASSERT_EQ(a.exitCode, 0);
  for (const test::PasswordWay way :
       {test::PasswordWay::WideCallback, test::PasswordWay::NarrowCallback, test::PasswordWay::SetPassword}) {
    SCOPED_TRACE(static_cast<int>(way));
    const test::Credentials credentials{password->second, way};
    const Extraction e = Extract(a.name, &credentials);
    // Opening has to read the headers, but RARSetPassword needs the handle that opening returns.
    // The run ends there, so the file checks are skipped.
    if (way == test::PasswordWay::SetPassword && (e.run.archiveFlags & kEncryptedHeaders)) {
      EXPECT_EQ(e.run.openResult, unsigned{ERAR_MISSING_PASSWORD});
      continue;
    }
    EXPECT_FALSE(e.run.AnyError());
    EXPECT_EQ(e.files, ManifestFiles(a));
    // Expected wide and narrow requests are 1 and 0 for the wide callback, 1 and 1 for the narrow
    // one, 0 and 0 for RARSetPassword: the narrow message comes in addition to the wide one.
    EXPECT_EQ(Count(e.run, UCM_NEEDPASSWORDW), way == test::PasswordWay::SetPassword ? 0u : 1u);
    EXPECT_EQ(Count(e.run, UCM_NEEDPASSWORD), way == test::PasswordWay::NarrowCallback ? 1u : 0u);
  }
}

// Only what is not encrypted is delivered, and the rest fails as the format can tell.
TEST_P(EncryptedArchive, AWrongPasswordDeliversNoEncryptedEntry) {
  const test::ManifestArchive& a = GetParam();
  const test::Credentials wrong{"not the password"};
  const Extraction e = Extract(a.name, &wrong);
  const int expected = WrongPasswordResult(a.name);
  // A wrong password may already be noticed at opening; then no entry can be listed and no file
  // may exist.
  if (e.run.openResult != 0) {
    EXPECT_EQ(e.run.openResult, static_cast<unsigned int>(expected));
    EXPECT_TRUE(e.files.empty());
    return;
  }
  const std::map<std::string, std::string> manifest = ManifestFiles(a);
  std::map<std::string, std::string> plain;
  for (const test::ListedEntry& entry : e.run.entries) {
    EXPECT_EQ(entry.processResult, (entry.flags & kEncryptedEntry) ? expected : 0) << entry.name;
    // Entries that are not files in the manifest, such as folders, have no hash to compare and are
    // left out.
    if (!(entry.flags & kEncryptedEntry) && manifest.contains(entry.name)) plain[entry.name] = manifest.at(entry.name);
  }
  // Comparing whole maps also catches a file left behind by an encrypted entry that failed, as it
  // would be an extra key.
  EXPECT_EQ(e.files, plain);
  // Encrypted RAR 4.x headers read with a wrong password fail their CRC.
  EXPECT_EQ(e.run.endResult, (e.run.archiveFlags & kEncryptedHeaders) ? expected : ERAR_END_ARCHIVE);
}

TEST_P(EncryptedArchive, WithoutAPasswordEncryptedEntriesMissIt) {
  const test::ManifestArchive& a = GetParam();
  const Extraction e = Extract(a.name, nullptr);
  // A lower bound, because the request may be repeated for later encrypted entries when nobody
  // answers.
  EXPECT_GE(Count(e.run, UCM_NEEDPASSWORDW), 1u);
  if (e.run.archiveFlags & kEncryptedHeaders) {
    EXPECT_EQ(e.run.openResult, unsigned{ERAR_MISSING_PASSWORD});
    return;
  }
  for (const test::ListedEntry& entry : e.run.entries) {
    // A missing password must not spoil the unencrypted entries of the same archive.
    EXPECT_EQ(entry.processResult, (entry.flags & kEncryptedEntry) ? ERAR_MISSING_PASSWORD : 0) << entry.name;
  }
}

// Skipped entries of a solid archive are still decoded, so they need the
// password too: it is asked for at the first of them, once.
TEST(EncryptedArchive, SkippedSolidEntriesAreDecryptedForTheOnesAfterThem) {
  for (const char* name : {"test_read_format_rar5_solid_encrypted.rar", "test_read_format_rar4_solid_encrypted.rar"}) {
    SCOPED_TRACE(name);
    test::TempFolder temp;
    const test::Credentials credentials{Passwords().at(name)};
    // Only index 3, the fourth and last entry, is extracted; the three before it are skipped.
    const test::ApiRun run = test::RunArchiveChoosing(
        ArchivePath(name), RAR_OM_EXTRACT, [](std::size_t i) { return i == 3 ? RAR_EXTRACT : RAR_SKIP; },
        temp.File("out"), 1, &credentials);
    ASSERT_EQ(run.entries.size(), 4u);
    EXPECT_FALSE(run.AnyError());
    EXPECT_EQ(Count(run, UCM_NEEDPASSWORDW), 1u);
    const auto d = std::find_if(EncryptedCorpus().begin(), EncryptedCorpus().end(),
                                [&](const test::ManifestArchive& a) { return a.name == name; });
    ASSERT_NE(d, EncryptedCorpus().end());
    // In a solid stream d.txt builds on the data before it, so its hash matches only if the
    // skipped entries were decrypted and decoded correctly.
    EXPECT_EQ(test::Sha256Hex(test::TempFolder::ReadBytes(temp.File("out/d.txt"))), ManifestFiles(*d).at("d.txt"));
    EXPECT_FALSE(fs::exists(temp.Path() / "out" / "a.txt"));
  }
}

// RARSetPassword between entries: keys derived from the failed password are
// forgotten, and the next entry decrypts with the new one.
TEST(EncryptedArchive, ANewPasswordReplacesOneThatFailed) {
  // A named, writable string, because the open structure keeps only a pointer to its characters.
  std::wstring name = ToWide(ArchivePath("test_read_format_rar_encryption_data.rar"));
  RAROpenArchiveDataEx open{};
  open.ArcNameW = name.data();
  open.OpenMode = RAR_OM_EXTRACT;
  UnRarHandle handle = RAROpenArchiveEx(&open);
  ASSERT_NE(handle, nullptr);
  auto header = std::make_unique<RARHeaderDataEx>();
  std::string wrong = "1234567", right = "12345678";
  RARSetPassword(handle, wrong.data());
  ASSERT_EQ(RARReadHeaderEx(handle, header.get()), 0);
  // RAR_TEST decodes without writing a file. The failure must leave the handle usable for the next
  // entry.
  EXPECT_EQ(RARProcessFileW(handle, RAR_TEST, nullptr, nullptr), ERAR_BAD_DATA);
  RARSetPassword(handle, right.data());
  ASSERT_EQ(RARReadHeaderEx(handle, header.get()), 0);
  EXPECT_EQ(RARProcessFileW(handle, RAR_TEST, nullptr, nullptr), 0);
  EXPECT_EQ(RARReadHeaderEx(handle, header.get()), ERAR_END_ARCHIVE);
  RARCloseArchive(handle);
}

// Two digits make one byte, so "ee3a" gives 0xEE and 0x3A. A single digit left at the end is
// ignored, and empty input gives an empty string.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// Stored data padded to whole AES blocks, encrypted beforehand with Python's
// hashlib and cryptography packages: key and IV of password "secret" as the
// formats derive them (RAR 5.0 salt 00..0f, 16 iterations, IV 10..1f; RAR 4.x salt 00..07).
TEST(EncryptedArchive, StoredDataEndsAtItsSizeNotAtThePadding) {
  const std::string plain = "stored and encrypted, 37 bytes long.\n";
  const std::string rar5Data = FromHex(
      "ee3acbd10ae355a54b629673d7f951f18fab303194f7cd5a82b2d7efe3e750dfebcf1e41996b86047b26fea0f659cb07");
  const std::string rar4Data = FromHex(
      "817a34c419c630cc36c1639a5da21716c7826ec3a0818abbb346fca5c3d028458fe68bc471fb9a9517bf1fc3dae9427e");
  std::string salt, iv;
  for (char i = 0; i < 16; ++i) salt.push_back(i);
  for (char i = 16; i < 32; ++i) iv.push_back(i);
  const auto rar5 = [&](const std::string& data) {
    test::Rar5File f{"stored.txt", data};
    // The packed data is 48 bytes, three AES blocks, but the declared size is 37; the last 11
    // bytes are padding.
    f.unpSize = plain.size();
    f.crc = test::Crc32Of(plain);
    // Record type 1 describes the encryption: version 0, flags 0 and so no password check value,
    // then the iteration count as a power of two (4 gives 16), the salt and the IV.
    f.extra = test::Rar5Record(1, test::Vint(0) + test::Vint(0) + std::string(1, 4) + salt + iv);
    return test::Rar5Archive({{f}});
  };
  const auto rar4 = [&](const std::string& data) {
    test::Rar4File f{"stored.txt", data, 0x04};
    f.unpSize = static_cast<std::uint32_t>(plain.size());
    f.crc = test::Crc32Of(plain);
    f.unpVer = 29;
    // RAR 4.x takes an 8-byte salt and stores no IV, since that is derived together with the key.
    f.salt = salt.substr(0, 8);
    return test::Rar4Archive({{f}});
  };
  const test::Credentials secret{"secret"};
  for (const std::string& archive : {rar5(rar5Data), rar4(rar4Data)}) {
    test::TempFolder temp;
    const String whole = temp.File("whole.rar");
    test::TempFolder::WriteBytes(whole, archive);
    const test::ApiRun run = test::RunArchive(whole, RAR_OM_EXTRACT, RAR_EXTRACT, temp.File("out"), 1, &secret);
    EXPECT_FALSE(run.AnyError());
    // An exact comparison: any padding byte written after the 37 would fail it.
    EXPECT_EQ(test::TempFolder::ReadBytes(temp.File("out/stored.txt")), plain);
  }
  // Data that ends inside a block is damaged.
  for (const std::string& archive : {rar5(rar5Data.substr(0, 47)), rar4(rar4Data.substr(0, 47))}) {
    // 47 bytes are two whole blocks and 15 bytes more. The whole blocks yield 32 of the 37 bytes,
    // so the last five cannot be decrypted.
    test::TempFolder temp;
    const String cut = temp.File("cut.rar");
    test::TempFolder::WriteBytes(cut, archive);
    const test::ApiRun run = test::RunArchive(cut, RAR_OM_EXTRACT, RAR_TEST, {}, 1, &secret);
    // The header is intact and must still be listed, which puts the failure in the data.
    ASSERT_EQ(run.entries.size(), 1u);
    EXPECT_EQ(run.entries[0].processResult, ERAR_BAD_DATA);
  }
}

INSTANTIATE_TEST_SUITE_P(Archives, EncryptedArchive, ::testing::ValuesIn(EncryptedCorpus()),
                         test::ManifestParamName);
// Archives without a known password still run in the suite above, where none is needed.
INSTANTIATE_TEST_SUITE_P(Archives, EncryptedArchiveWithPassword, ::testing::ValuesIn(WithKnownPassword()),
                         test::ManifestParamName);

}  // namespace
}  // namespace zi
