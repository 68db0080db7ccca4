// RarComponentTests.cpp — TRAR loading dist's UnRar.dll by full path under Windows: listing, extraction, progress.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "RarComponent.h"
#include "RarManifest.h"
#include "RarStamps.h"
#include "RarWriter.h"
#include "Sha256.h"
#include "WinFileSystem.h"
#include "WinTestSupport.h"

namespace zi {
namespace {

String Library() { return test::HostPathToWindows(DIST_DIR_HOST) + u"\\1032\\Libs\\UnRar.dll"; }
String CorpusFolder() { return test::HostPathToWindows(RAR_TESTDATA_DIR_HOST) + u"\\"; }

String WindowsRelative(const std::string& manifestPath) {
  String path = FromUtf8(manifestPath);
  for (char16_t& c : path) {
    if (c == u'/') c = u'\\';
  }
  return path;
}

std::string ReadAll(const String& path) {
  const HANDLE file = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

TEST(UnRarDll, ExportsTheWholeInterface) {
  const HMODULE library = LoadLibraryW(W(Library()));
  ASSERT_NE(library, nullptr) << GetLastError();
  for (const char* name : {"RAROpenArchiveEx", "RARCloseArchive", "RARReadHeaderEx", "RARProcessFile",
                           "RARProcessFileW", "RARSetCallback", "RARGetDllVersion"}) {
    EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
  }
  FreeLibrary(library);
}

TEST(TRAR, ListsAndExtractsAStoredArchiveWithProgressThatAddsUp) {
  TRAR rar(Library());
  StringList names;
  rar.OnListFile = [&](TRAR&, const TRARFileItem& item) { names.push_back(item.FileName); };
  ASSERT_TRUE(rar.OpenFile(CorpusFolder() + u"unicode_rar5.rar")) << ToUtf8(rar.LastError());
  const StringList expected = {u"Grüße.txt", u"Ελληνικά\\αρχείο.txt", u"Ελληνικά"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(rar.ArchiveInformation().UnCompressedSize, 11u);

  test::WinTempFolder out;
  std::uint64_t total = 0, done = 0;
  std::map<String, std::uint64_t> fileDone;
  rar.OnProgress = [&](TRAR&, const String& file, std::uint64_t archiveTotal, std::uint64_t archiveDone,
                       std::uint64_t fileTotal, std::uint64_t fileBytesDone) {
    EXPECT_LE(fileBytesDone, fileTotal);
    total = archiveTotal;
    done = archiveDone;
    fileDone[file] = fileBytesDone;
  };
  ASSERT_TRUE(rar.Extract(out.Path(), true, {})) << ToUtf8(rar.LastError());
  EXPECT_EQ(total, 11u);
  EXPECT_EQ(done, 11u);
  EXPECT_EQ(fileDone[u"Grüße.txt"], 8u);
  EXPECT_EQ(fileDone[u"Ελληνικά\\αρχείο.txt"], 3u);
  EXPECT_TRUE(test::IsFolder(out.Path() + u"Ελληνικά"));
  EXPECT_EQ(ReadAll(out.Path() + u"Ελληνικά\\αρχείο.txt").size(), 3u);
}

TEST(TRAR, ExtractsEveryDecodableFileOfTheCorpusExactly) {
  const std::vector<test::ManifestArchive> corpus = test::ReadRarManifest(ToUtf8(CorpusFolder()));
  ASSERT_GT(corpus.size(), 80u);
  for (const test::ManifestArchive& archive : corpus) {
    if (archive.exitCode != 0) continue;
    SCOPED_TRACE(archive.name);
    TRAR rar(Library());
    std::map<String, TRARFileItem> listed;
    rar.OnListFile = [&](TRAR&, const TRARFileItem& item) { listed[item.FileName] = item; };
    ASSERT_TRUE(rar.OpenFile(CorpusFolder() + FromUtf8(archive.name))) << ToUtf8(rar.LastError());
    test::WinTempFolder out;
    rar.Extract(out.Path(), true, {});
    for (const test::ManifestRow& row : archive.rows) {
      if (row.kind != "file") continue;
      const String name = WindowsRelative(row.path);
      const TRARFileItem& item = listed[name];
      const String path = out.Path() + name;
      // Stored entries and the RAR 2.9-4.x and RAR 5 formats' compressed ones must extract.
      const bool rar29 = item.UnpVer == 29 || item.UnpVer == 36;
      if ((item.Method == 0x30 || rar29 || item.UnpVer >= 50) && item.RedirType == 0) {
        EXPECT_TRUE(test::Exists(path)) << row.path;
      }
      if (test::Exists(path)) {
        EXPECT_EQ(test::Sha256Hex(ReadAll(path)), row.sha256) << row.path;
      }
    }
  }
}

std::uint64_t Ticks(const FILETIME& t) { return std::uint64_t{t.dwHighDateTime} << 32 | t.dwLowDateTime; }

// The RAR 4 MS-DOS times of the table are read in UTC.
class UtcTimeZone {
 public:
  UtcTimeZone() {
    _putenv_s("TZ", "UTC");
    _tzset();
  }
  ~UtcTimeZone() {
    _putenv_s("TZ", "");
    _tzset();
  }
};

TEST(TRAR, ExtractedEntriesGetTheirStoredTimesAndAttributes) {
  const UtcTimeZone utc;
  std::map<std::string, std::vector<test::StampRow>> byArchive;
  for (const test::StampRow& row : test::kStampRows) byArchive[row.archive].push_back(row);
  for (const auto& [archive, rows] : byArchive) {
    SCOPED_TRACE(archive);
    TRAR rar(Library());
    ASSERT_TRUE(rar.OpenFile(CorpusFolder() + FromUtf8(archive))) << ToUtf8(rar.LastError());
    test::WinTempFolder out;
    rar.Extract(out.Path(), true, {});  // the encrypted entries of one archive fail; the others extract
    for (const test::StampRow& row : rows) {
      WIN32_FILE_ATTRIBUTE_DATA data{};
      ASSERT_TRUE(GetFileAttributesExW(W(out.Path() + WindowsRelative(row.path)), GetFileExInfoStandard, &data))
          << row.path;
      EXPECT_EQ(Ticks(data.ftLastWriteTime), row.modified) << row.path;
      if (row.accessed != 0) {
        EXPECT_EQ(Ticks(data.ftLastAccessTime), row.accessed) << row.path;
      }
      if (row.windowsAttributes != 0) {
        EXPECT_EQ(data.dwFileAttributes & 0x37, row.windowsAttributes) << row.path;
      }
    }
  }
}

// A file and a folder whose times all differ, and a folder stored before its contents. Wine
// keeps no creation time on Linux (it reports the modification time), so only the access and
// modification times can be seen here.
TEST(TRAR, AccessAndModificationTimesComeBackApart) {
  constexpr std::uint64_t kCreated = 125'000'000'000'000'000, kAccessed = 127'000'000'000'000'123,
                          kModified = 126'000'000'000'000'456;
  const std::string times = test::Rar5Record(3, test::Vint(0xE) + test::LittleEndian(kModified, 8) +
                                                    test::LittleEndian(kCreated, 8) + test::LittleEndian(kAccessed, 8));
  test::Rar5File folder("Dir"), file("Dir/a.txt", "contents");
  folder.directory = true;
  folder.extra = file.extra = times;
  test::WinTempFolder temp;
  const std::string archive = test::Rar5Archive(test::Rar5Volume({folder, file}));
  test::WriteBytes(temp.Path() + u"times.rar", archive);
  TRAR rar(Library());
  ASSERT_TRUE(rar.OpenFile(temp.Path() + u"times.rar")) << ToUtf8(rar.LastError());
  ASSERT_TRUE(rar.Extract(temp.Path() + u"out", true, {})) << ToUtf8(rar.LastError());
  for (const char16_t* name : {u"out\\Dir", u"out\\Dir\\a.txt"}) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(W(temp.Path() + name), GetFileExInfoStandard, &data)) << ToUtf8(name);
    EXPECT_EQ(Ticks(data.ftLastAccessTime), kAccessed) << ToUtf8(name);
    EXPECT_EQ(Ticks(data.ftLastWriteTime), kModified) << ToUtf8(name);
  }
}

// An install over an earlier one replaces its read-only, hidden and system files, and the
// uninstall removes them.
TEST(TRAR, ReadOnlyHiddenAndSystemFilesAreReplacedAndRemoved) {
  test::WinTempFolder out;
  for (int run = 0; run < 2; ++run) {
    TRAR rar(Library());
    ASSERT_TRUE(rar.OpenFile(CorpusFolder() + u"test_read_format_rar5_fileattr.rar"));
    EXPECT_TRUE(rar.Extract(out.Path(), true, {})) << "run " << run << ": " << ToUtf8(rar.LastError());
  }
  WinFileSystem files;
  for (const char16_t* name : {u"readonly.txt", u"hidden.txt", u"system.txt", u"ro_hidden.txt"}) {
    EXPECT_TRUE(files.RemoveFile(out.Path() + name)) << ToUtf8(name);
    EXPECT_FALSE(test::Exists(out.Path() + name)) << ToUtf8(name);
  }
  for (const char16_t* name : {u"dir_readonly", u"dir_hidden", u"dir_system", u"dir_rohidden"}) {
    EXPECT_TRUE(files.RemoveEmptyFolder(out.Path() + name)) << ToUtf8(name);
  }
}

TEST(TRAR, ARelativeLibraryNameIsNeverSearchedFor) {
  TRAR rar(u"UnRar.dll");
  EXPECT_FALSE(rar.OpenFile(CorpusFolder() + u"stored_rar5.rar"));
  EXPECT_FALSE(rar.LastError().empty());
  EXPECT_EQ(rar.ArchiveInformation().UnCompressedSize, 0u);
}

}  // namespace
}  // namespace zi
