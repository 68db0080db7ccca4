// RarComponentTests.cpp — TRAR loading dist's UnRar.dll by full path under Windows: listing, extraction, progress.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "common/core/AnsiCodePage.h"
#include "common/core/DynamicLibrary.h"
#include "common/core/RarComponent.h"
#include "common/core/SystemFile.h"
#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"
#include "common/win/SystemMessage.h"
#include "common/win/WinFileSystem.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HostileRarNames.h"
#include "tests/support/PlantedLinks.h"
#include "tests/support/RarApiDriver.h"
#include "tests/support/RarManifest.h"
#include "tests/support/RarStamps.h"
#include "tests/support/RarWriter.h"
#include "tests/support/Sha256.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

// The path is absolute because TRAR does not accept a bare library name, as the last test here
// checks.
String Library() { return test::HostPathToWindows(DIST_DIR_HOST) + u"\\1032\\Libs\\UnRar.dll"; }
// Like the other folder functions here, it ends in a backslash, so callers append a file name
// directly.
String CorpusFolder() { return test::HostPathToWindows(RAR_TESTDATA_DIR_HOST) + u"\\"; }
// The suffix is joined to the macro at compile time, so RAR_TESTDATA_DIR_HOST has to be a plain
// string literal.
String OldCorpusFolder() { return test::HostPathToWindows(RAR_TESTDATA_DIR_HOST "/../rar-old") + u"\\"; }
// Solid archives with empty files at the start, in a row, in folders and at the end.
String SolidEmptyFolder() { return test::HostPathToWindows(PROJECT_TESTDATA_DIR_HOST "/rar-solid-empty") + u"\\"; }
String CommentsFolder() { return test::HostPathToWindows(RAR_TESTDATA_DIR_HOST "/../rar-comments") + u"\\"; }

// Manifest paths are UTF-8 with forward slashes, while the library lists names with backslashes.
// "sub/file.txt" becomes "sub\file.txt", which serves both as a key into the listing and as the
// tail of a path on disk.
String WindowsRelative(const std::string& manifestPath) {
  String path = FromUtf8(manifestPath);
  for (char16_t& c : path) {
    if (c == u'/') c = u'\\';
  }
  return path;
}

// A file that cannot be opened and an empty file both give an empty string, so callers that must
// tell them apart ask test::Exists first.
std::string ReadAll(const String& path) {
  const HANDLE file = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  // Keeps only what was read; a failed read leaves the count at 0 and gives an empty string.
  bytes.resize(read);
  return bytes;
}

TEST(UnRarDll, ExportsTheWholeInterface) {
  const HMODULE library = LoadLibraryW(W(Library()));
  ASSERT_NE(library, nullptr) << GetLastError();
  for (const char* name : {"RAROpenArchiveEx", "RARCloseArchive", "RARReadHeaderEx", "RARProcessFile",
                           "RARProcessFileW", "RARSetCallback", "RARSetPassword", "RARGetDllVersion"}) {
    // EXPECT rather than ASSERT, so one run reports every export that is absent.
    EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
  }
  FreeLibrary(library);
}

TEST(TRAR, ListsAndExtractsAStoredArchiveWithProgressThatAddsUp) {
  TRAR rar(Library());
  StringList names;
  // The handler has to be set before OpenFile, because the listing is made while the archive is
  // opened.
  rar.OnListFile = [&](TRAR&, const TRARFileItem& item) { names.push_back(item.FileName); };
  ASSERT_TRUE(rar.OpenFile(CorpusFolder() + u"unicode_rar5.rar")) << ToUtf8(rar.LastError());
  // Entries come in the order the archive stores them: here the folder follows the file inside it.
  const StringList expected = {u"Grüße.txt", u"Ελληνικά\\αρχείο.txt", u"Ελληνικά"};
  EXPECT_EQ(names, expected);
  // The two files hold 8 and 3 bytes, and the folder adds nothing.
  EXPECT_EQ(rar.ArchiveInformation().UnCompressedSize, 11u);

  test::WinTempFolder out;
  std::uint64_t total = 0, done = 0;
  // Each call overwrites the file's earlier count, so what remains at the end is the last progress
  // reported for it.
  std::map<String, std::uint64_t> fileDone;
  rar.OnProgress = [&](TRAR&, const String& file, std::uint64_t archiveTotal, std::uint64_t archiveDone,
                       std::uint64_t fileTotal, std::uint64_t fileBytesDone) {
    EXPECT_LE(fileBytesDone, fileTotal);
    total = archiveTotal;
    done = archiveDone;
    fileDone[file] = fileBytesDone;
  };
  ASSERT_TRUE(rar.Extract(out.Path(), true, {})) << ToUtf8(rar.LastError());
  // Both archive counts must finish at 8 + 3 = 11, so progress neither stops short nor counts a
  // file twice.
  EXPECT_EQ(total, 11u);
  EXPECT_EQ(done, 11u);
  EXPECT_EQ(fileDone[u"Grüße.txt"], 8u);
  EXPECT_EQ(fileDone[u"Ελληνικά\\αρχείο.txt"], 3u);
  EXPECT_TRUE(test::IsFolder(out.Path() + u"Ελληνικά"));
  EXPECT_EQ(ReadAll(out.Path() + u"Ελληνικά\\αρχείο.txt").size(), 3u);
}

// Every corpus: RAR 2.9 to 5.0 archives, those made by RAR 1.5 and 2.0, and the solid ones with empty files.
TEST(TRAR, ExtractsEveryFileOfTheCorporaExactly) {
  std::vector<test::ManifestArchive> corpus = test::ReadRarManifest(ToUtf8(CorpusFolder()));
  // The counts guard against an absent or half-read manifest, with which the loop below would pass
  // without checking anything.
  ASSERT_GT(corpus.size(), 80u);
  const std::vector<test::ManifestArchive> old = test::ReadRarManifest(ToUtf8(OldCorpusFolder()));
  ASSERT_EQ(old.size(), 2u);
  corpus.insert(corpus.end(), old.begin(), old.end());
  const std::vector<test::ManifestArchive> solidEmpty = test::ReadRarManifest(ToUtf8(SolidEmptyFolder()));
  ASSERT_EQ(solidEmpty.size(), 3u);
  corpus.insert(corpus.end(), solidEmpty.begin(), solidEmpty.end());
  for (const test::ManifestArchive& archive : corpus) {
    // Only archives whose manifest row records exit code 0 are compared.
    if (archive.exitCode != 0) continue;
    SCOPED_TRACE(archive.name);
    TRAR rar(Library());
    std::map<String, TRARFileItem> listed;
    rar.OnListFile = [&](TRAR&, const TRARFileItem& item) { listed[item.FileName] = item; };
    ASSERT_TRUE(rar.OpenFile(FromUtf8(archive.folder) + FromUtf8(archive.name))) << ToUtf8(rar.LastError());
    // A new folder for each archive, so that a file left by one cannot pass for the output of
    // another.
    test::WinTempFolder out;
    // The result is not asserted; the files are judged one by one below, by their presence and
    // their digest.
    rar.Extract(out.Path(), true, {});
    for (const test::ManifestRow& row : archive.rows) {
      if (row.kind != "file") continue;
      const String name = WindowsRelative(row.path);
      const TRARFileItem& item = listed[name];
      const String path = out.Path() + name;
      // An entry with a redirection (a link or a copy of another entry) may be absent from the
      // disk, but if something is there its bytes must still match.
      if (item.RedirType == 0) {
        EXPECT_TRUE(test::Exists(path)) << row.path;
      }
      if (test::Exists(path)) {
        EXPECT_EQ(test::Sha256Hex(ReadAll(path)), row.sha256) << row.path;
      }
    }
  }
}

// The type appears only in the return value, so the caller has to name it. The pointer is valid
// only while the library stays loaded.
template <class Function>
Function Export(const DynamicLibrary& library, const char* name) {
  return reinterpret_cast<Function>(library.Symbol(name));
}

// The functions are matched to UnRarFunctions by position, so their order here must follow that
// type. decltype takes each signature from the interface header without calling or linking to the
// function. The caller must keep the library alive as long as it uses the result.
test::UnRarFunctions FunctionsOf(const DynamicLibrary& library) {
  return {Export<decltype(&RAROpenArchiveEx)>(library, "RAROpenArchiveEx"),
          Export<decltype(&RARCloseArchive)>(library, "RARCloseArchive"),
          Export<decltype(&RARReadHeaderEx)>(library, "RARReadHeaderEx"),
          Export<decltype(&RARProcessFileW)>(library, "RARProcessFileW"),
          Export<decltype(&RARSetPassword)>(library, "RARSetPassword")};
}

// Every encrypted archive of the corpus: with its password, given by the wide
// callback, the 8-bit callback or RARSetPassword in turn, it extracts as the
// manifest says; with a wrong one the encrypted entries fail as the format can
// tell (RAR 5.0's check value: ERAR_BAD_PASSWORD; RAR 4.x: ERAR_BAD_DATA) and only
// the others are written.
TEST(UnRarDll, ExtractsEncryptedArchivesWithTheirPasswordsOnly) {
  String error;
  const std::unique_ptr<DynamicLibrary> library = LoadDynamicLibrary(Library(), error);
  ASSERT_NE(library, nullptr) << ToUtf8(error);
  const test::UnRarFunctions api = FunctionsOf(*library);
  const std::map<std::string, std::string> passwords = test::ReadRarPasswords(ToUtf8(CorpusFolder()));
  const std::vector<test::ManifestArchive> corpus =
      test::ReadRarManifest(ToUtf8(CorpusFolder()), "MANIFEST-with-passwords.tsv");
  ASSERT_GE(corpus.size(), 11u);
  // Advances for every archive, including those left early below. With 11 archives, two of the
  // ways are used four times and the third three times.
  int way = 0;
  for (const test::ManifestArchive& archive : corpus) {
    SCOPED_TRACE(archive.name);
    const auto known = passwords.find(archive.name);
    // An archive without a listed password is the wrong-password case, so one loop covers both
    // outcomes.
    const bool right = known != passwords.end();
    const test::Credentials credentials{right ? known->second : "not the password",
                                        static_cast<test::PasswordWay>(way++ % 3)};
    test::WinTempFolder out;
    const test::ApiRun run = test::RunArchive(CorpusFolder() + FromUtf8(archive.name), RAR_OM_EXTRACT, RAR_EXTRACT,
                                              out.Path(), 1, &credentials, api);
    // Bit 0x80 of the archive flags says that the headers themselves are encrypted, not just the
    // file data.
    const bool headersEncrypted = (run.archiveFlags & 0x80) != 0;
    // RARSetPassword needs the handle that opening returns, but encrypted headers are already read
    // during the opening. So even the right password comes too late, and there are no entries to
    // check.
    if (credentials.way == test::PasswordWay::SetPassword && headersEncrypted) {
      EXPECT_EQ(run.openResult, unsigned{ERAR_MISSING_PASSWORD});  // too late for the headers
      continue;
    }
    const int wrong = archive.name.find("rar5") != std::string::npos ? ERAR_BAD_PASSWORD : ERAR_BAD_DATA;
    if (!right && headersEncrypted) {
      // A wrong password may show when the archive is opened or only when its headers are read. A
      // failed opening gives its own code; otherwise the code that ended the reading counts.
      EXPECT_EQ(run.openResult == 0 ? run.endResult : static_cast<int>(run.openResult), wrong);
    }
    for (const test::ListedEntry& entry : run.entries) {
      // Bit 0x04 of the entry flags marks an encrypted entry.
      const bool encrypted = (entry.flags & 0x04) != 0;
      // An unencrypted entry must succeed even in an archive opened with a wrong password.
      EXPECT_EQ(entry.processResult, encrypted && !right ? wrong : 0) << entry.name;
    }
    for (const test::ManifestRow& row : archive.rows) {
      const String path = out.Path() + WindowsRelative(row.path);
      if (right) {
        EXPECT_TRUE(test::Exists(path)) << row.path;
      }
      // With a wrong password a file may be absent, but one that exists must be whole: no badly
      // decrypted output may stay behind.
      if (test::Exists(path)) {
        EXPECT_EQ(test::Sha256Hex(ReadAll(path)), row.sha256) << row.path;
      }
    }
  }
}

// The names directly in a folder (given with its trailing backslash).
std::set<String> NamesIn(const String& folder) {
  std::set<String> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(W(folder + u"*"), &found);
  // A folder that does not exist gives the same empty set as an empty one, so a caller expecting
  // emptiness has to make sure the folder is there.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const String name = FromW(found.cFileName);
    // The "*" pattern also returns the folder itself and its parent.
    if (name != u"." && name != u"..") names.insert(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// The device names Windows would open land under their "_" names with their own bytes (the
// copies whose source is "nul" read the "_nul" file); the listing keeps the stored names.
TEST(UnRarDll, HostileNamesLandUnderSafeNamesOrAreRefused) {
  String error;
  const std::unique_ptr<DynamicLibrary> library = LoadDynamicLibrary(Library(), error);
  ASSERT_NE(library, nullptr) << ToUtf8(error);
  test::WinTempFolder temp;
  test::WriteBytes(temp.Path() + u"a.rar", test::HostileNamesArchive());
  const String out = temp.Path() + u"out\\";
  const test::ApiRun run =
      test::RunArchive(temp.Path() + u"a.rar", RAR_OM_EXTRACT, RAR_EXTRACT, out, 1, nullptr, FunctionsOf(*library));
  const std::vector<test::HostileName>& names = test::HostileNames();
  // The archive holds the hostile names first and the reference entries after them. The second
  // loop relies on this when it adds names.size() to its index.
  ASSERT_EQ(run.entries.size(), names.size() + std::size(test::kReferenceLandings));
  std::set<String> topLevel;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const test::HostileName& n = names[i];
    SCOPED_TRACE(n.stored);
    // A null landsAs marks a name that must be refused rather than renamed.
    if (!n.landsAs) {
      EXPECT_EQ(run.entries[i].processResult, ERAR_ECREATE);
      continue;
    }
    EXPECT_EQ(run.entries[i].processResult, 0);
    // The listing reports the stored name with backslashes, even where the file lands under
    // another name.
    EXPECT_EQ(run.entries[i].name, ToUtf8(WindowsRelative(n.stored)));
    const String landing = WindowsRelative(n.landsAs);
    // Each entry's contents spell out its own stored name, so a file written in another entry's
    // place is noticed.
    EXPECT_EQ(ReadAll(out + landing), std::string("bytes of ") + n.stored);
    // Keeps the first path component: "a\b.txt" gives "a". Without a backslash, find returns npos
    // and the whole name is kept.
    topLevel.insert(landing.substr(0, landing.find(u'\\')));
  }
  for (std::size_t i = 0; i < std::size(test::kReferenceLandings); ++i) {
    const char* landing = test::kReferenceLandings[i];
    EXPECT_EQ(run.entries[names.size() + i].processResult, 0) << landing;
    EXPECT_EQ(ReadAll(out + FromUtf8(landing)), test::kNulBytes) << landing;
    topLevel.insert(FromUtf8(landing));
  }
  // Comparing the whole set also catches leftovers of refused entries and files under unexpected
  // names.
  EXPECT_EQ(NamesIn(out), topLevel);
  // Nothing may climb out of the destination: its parent holds only the archive and the folder
  // that the extraction made.
  EXPECT_EQ(NamesIn(temp.Path()), (std::set<String>{u"a.rar", u"out"}));
}

// A folder link planted in the destination is not followed: the entry below it fails, and
// nothing appears where it points.
TEST(UnRarDll, NothingIsWrittenThroughALinkInTheDestination) {
  String error;
  const std::unique_ptr<DynamicLibrary> library = LoadDynamicLibrary(Library(), error);
  ASSERT_NE(library, nullptr) << ToUtf8(error);
  test::WinTempFolder temp;
  const String out = temp.Path() + u"out\\", elsewhere = temp.Path() + u"elsewhere\\";
  // Both folders must exist before the link is planted, since it is placed in one and points to
  // the other.
  ASSERT_TRUE(CreateDirectoryW(W(out), nullptr) && CreateDirectoryW(W(elsewhere), nullptr));
  ASSERT_TRUE(test::PlantLink(out, u"sub", elsewhere));
  // The second entry shows that extraction goes on after the first one has been refused.
  test::WriteBytes(temp.Path() + u"a.rar",
                   test::Rar5Archive(test::Rar5Volume({{"sub/file.txt", "planted"}, {"kept.txt", "kept"}})));
  const test::ApiRun run =
      test::RunArchive(temp.Path() + u"a.rar", RAR_OM_EXTRACT, RAR_EXTRACT, out, 1, nullptr, FunctionsOf(*library));
  ASSERT_EQ(run.entries.size(), 2u);
  EXPECT_EQ(run.entries[0].processResult, ERAR_ECREATE);
  EXPECT_EQ(run.entries[1].processResult, 0);
  // The folder was created above, so an empty set means that nothing was written there, not that
  // it is absent.
  EXPECT_TRUE(NamesIn(elsewhere).empty());
  EXPECT_EQ(ReadAll(out + u"kept.txt"), "kept");
}

// Without their paths the component names each output file itself; a device name still lands
// under its "_" name.
TEST(TRAR, ExtractsDeviceNamedFilesWithoutTheirPathsUnderSafeNames) {
  test::WinTempFolder temp;
  test::WriteBytes(temp.Path() + u"devices.rar",
                   test::Rar5Archive(test::Rar5Volume({{"sub/COM1.log", "log"}, {"aux.txt", "aux"}})));
  TRAR rar(Library());
  ASSERT_TRUE(rar.OpenFile(temp.Path() + u"devices.rar")) << ToUtf8(rar.LastError());
  // With false the stored folders are dropped, so "sub/COM1.log" lands directly in "out". That
  // folder does not exist yet and is given without a trailing backslash; Extract handles both.
  ASSERT_TRUE(rar.Extract(temp.Path() + u"out", false, {})) << ToUtf8(rar.LastError());
  EXPECT_EQ(ReadAll(temp.Path() + u"out\\_COM1.log"), "log");
  EXPECT_EQ(ReadAll(temp.Path() + u"out\\_aux.txt"), "aux");
  EXPECT_EQ(NamesIn(temp.Path() + u"out\\"), (std::set<String>{u"_COM1.log", u"_aux.txt"}));
}

// COMMENTS.tsv: what the maker's library returns with a 64 KiB buffer; the dll returns the same.
TEST(UnRarDll, ReturnsArchiveCommentsAsTheMakersLibraryDoes) {
  const HMODULE library = LoadLibraryW(W(Library()));
  ASSERT_NE(library, nullptr) << GetLastError();
  // Through void*, as a looked-up address has no function type of its own.
  const auto open = reinterpret_cast<decltype(&RAROpenArchiveEx)>(
      reinterpret_cast<void*>(GetProcAddress(library, "RAROpenArchiveEx")));
  const auto close =
      reinterpret_cast<decltype(&RARCloseArchive)>(reinterpret_cast<void*>(GetProcAddress(library, "RARCloseArchive")));
  ASSERT_TRUE(open && close);
  const std::vector<test::ExpectedComment> rows = test::ReadCommentTable(ToUtf8(CommentsFolder()));
  ASSERT_EQ(rows.size(), 3u);
  for (const test::ExpectedComment& row : rows) {
    SCOPED_TRACE(row.archive);
    String path = CommentsFolder() + FromUtf8(row.archive);
    // The table names archives of both folders; those not found among the comment archives come
    // from the main corpus.
    if (!test::Exists(path)) path = CorpusFolder() + FromUtf8(row.archive);
    // The 8-bit and the wide buffer are tried separately, with the other pointer null, and both
    // must give the same state and size.
    for (const bool wide : {false, true}) {
      std::vector<char> narrowBuffer(64 * 1024);
      std::vector<wchar_t> wideBuffer(64 * 1024);
      // ArcNameW points to writable characters, so the name needs a string of its own that lives
      // until the archive has been opened.
      std::wstring name = ToWide(path);
      RAROpenArchiveDataEx data{};
      data.ArcNameW = name.data();
      data.OpenMode = RAR_OM_LIST;
      data.CmtBuf = wide ? nullptr : narrowBuffer.data();
      data.CmtBufW = wide ? wideBuffer.data() : nullptr;
      // Both buffers have 64 * 1024 elements, so one size serves for either.
      data.CmtBufSize = 64 * 1024;
      const UnRarHandle handle = open(&data);
      ASSERT_NE(handle, nullptr) << data.OpenResult;
      // The comment is delivered during the opening, so the handle can be closed before the
      // results are checked.
      close(handle);
      EXPECT_EQ(data.CmtState, row.state) << wide;
      EXPECT_EQ(data.CmtSize, row.size) << wide;
      const String text = wide ? FromWide(wideBuffer.data()) : FromAnsi(narrowBuffer.data());
      // A row without a first line checks only state and size. Otherwise the text is cut at its
      // first line break, or compared whole if it has none.
      if (!row.firstLine.empty()) {
        EXPECT_EQ(ToUtf8(text.substr(0, text.find_first_of(u"\r\n"))), row.firstLine) << wide;
      }
    }
  }
  FreeLibrary(library);
}

// Joins the two halves into one count of 100-nanosecond units: high 1 and low 5 give 4294967301.
// The high half is widened first, because shifting a 32-bit value by 32 is undefined.
std::uint64_t Ticks(const FILETIME& t) { return std::uint64_t{t.dwHighDateTime} << 32 | t.dwLowDateTime; }

// The RAR 4 MS-DOS times of the table are read in UTC.
class UtcTimeZone {
 public:
  UtcTimeZone() {
    _putenv_s("TZ", "UTC");
    // The C runtime keeps its zone settings cached; _tzset makes it read TZ again.
    _tzset();
  }
  ~UtcTimeZone() {
    // An empty value removes TZ from the environment, so later tests do not run in UTC.
    _putenv_s("TZ", "");
    _tzset();
  }
};

TEST(TRAR, ExtractedEntriesGetTheirStoredTimesAndAttributes) {
  // Needs a name: an unnamed object would be destroyed at the end of this statement, before
  // anything is extracted.
  const UtcTimeZone utc;
  // The rows are grouped so that each archive is extracted once, however many of its entries the
  // table lists.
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
      // A zero in the table means that there is no expected value, so the check is left out.
      if (row.accessed != 0) {
        EXPECT_EQ(Ticks(data.ftLastAccessTime), row.accessed) << row.path;
      }
      if (row.windowsAttributes != 0) {
        // The mask keeps read-only (1), hidden (2), system (4), directory (0x10) and archive
        // (0x20). Other bits that the file system may set are ignored.
        EXPECT_EQ(data.dwFileAttributes & 0x37, row.windowsAttributes) << row.path;
      }
    }
  }
}

// A file and a folder whose times all differ, and a folder stored before its contents. Wine
// keeps no creation time on Linux (it reports the modification time), so only the access and
// modification times can be seen here.
TEST(TRAR, AccessAndModificationTimesComeBackApart) {
  // The three values differ, so times that were swapped show up. The last digits, 456 and 123, are
  // lost if a time is rounded to microseconds or seconds on the way.
  constexpr std::uint64_t kCreated = 125'000'000'000'000'000, kAccessed = 127'000'000'000'000'123,
                          kModified = 126'000'000'000'000'456;
  // The bits 2, 4 and 8 of 0xE announce the modification, creation and access times, which must
  // follow in that order. Bit 1 is clear, so each is an 8-byte FILETIME and not a Unix time.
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
  // The folder is stored first, and creating a.txt in it changes its modification time. It can
  // keep the stored time only if that is applied after its contents are written.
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
  // The first pass leaves files with their attributes set; the second has to write over them.
  for (int run = 0; run < 2; ++run) {
    TRAR rar(Library());
    ASSERT_TRUE(rar.OpenFile(CorpusFolder() + u"test_read_format_rar5_fileattr.rar"));
    EXPECT_TRUE(rar.Extract(out.Path(), true, {})) << "run " << run << ": " << ToUtf8(rar.LastError());
  }
  WinFileSystem files;
  for (const char16_t* name : {u"readonly.txt", u"hidden.txt", u"system.txt", u"ro_hidden.txt"}) {
    // Windows refuses to delete a file while it is read-only, so RemoveFile has to get past that
    // attribute.
    EXPECT_TRUE(files.RemoveFile(out.Path() + name)) << ToUtf8(name);
    EXPECT_FALSE(test::Exists(out.Path() + name)) << ToUtf8(name);
  }
  for (const char16_t* name : {u"dir_readonly", u"dir_hidden", u"dir_system", u"dir_rohidden"}) {
    EXPECT_TRUE(files.RemoveEmptyFolder(out.Path() + name)) << ToUtf8(name);
  }
}

// A failure on the writing side names the file and the system's reason, never reading.
TEST(TRAR, AWriteFailureNamesTheFileAndTheSystemsReason) {
  struct Case {
    const char* what;
    const char* entry;
    // The path below the destination, as the error message must show it.
    const char16_t* where;
    bool folderInTheWay;
    const char16_t* cause;
  };
  const Case cases[] = {
      {"a folder in the way", "a.txt", u"a.txt", true, u"access is denied"},
      {"a name that climbs out", "../escape.txt", u"..\\escape.txt", false, u"the name was refused"},
  };
  for (const Case& c : cases) {
    test::WinTempFolder temp;
    test::WriteBytes(temp.Path() + u"one.rar", test::Rar5Archive(test::Rar5Volume({test::Rar5File(c.entry, "data")})));
    const String out = temp.Path() + u"out\\";
    ASSERT_TRUE(CreateDirectoryW(W(out), nullptr));
    if (c.folderInTheWay) {
      // A folder already bearing the file's name makes creating the file fail with denied access.
      ASSERT_TRUE(CreateDirectoryW(W(out + c.where), nullptr));
    }
    TRAR rar(Library());
    ASSERT_TRUE(rar.OpenFile(temp.Path() + u"one.rar")) << ToUtf8(rar.LastError());
    EXPECT_FALSE(rar.Extract(out, true, {})) << c.what;
    // The message quotes the destination joined with the entry's name as stored, so the climbing
    // name keeps its "..\" and the user sees which entry was at fault.
    EXPECT_EQ(rar.LastError(), u"Cannot create " + Quoted(out + c.where) + u": " + c.cause + u".") << c.what;
  }
}

// A real full disk: the test run makes the file to be written a link to /dev/full.
TEST(TRAR, AFullDiskIsNamedAsSuch) {
  const String folder = test::HostPathToWindows(FULL_DISK_DIR_HOST) + u"\\";
  test::WinTempFolder temp;
  test::WriteBytes(temp.Path() + u"one.rar", test::Rar5Archive(test::Rar5Volume({test::Rar5File("file.dat", "data")})));
  TRAR rar(Library());
  ASSERT_TRUE(rar.OpenFile(temp.Path() + u"one.rar")) << ToUtf8(rar.LastError());
  EXPECT_FALSE(rar.Extract(folder, true, {}));
  // Opening the link works and only writing to it fails, so the message says "Cannot write" rather
  // than "Cannot create".
  EXPECT_EQ(rar.LastError(), u"Cannot write " + Quoted(folder + u"file.dat") + u": the disk is full.");
}

TEST(SystemError, CausesNameAFullDiskAndDeniedAccessAndOtherwiseTheSystemsText) {
  // The system's text ends with a full stop but a cause does not, because the messages built
  // around it add their own. The assertion makes sure that the character removed below is that
  // full stop.
  String invalidName = SystemMessage(ERROR_INVALID_NAME);
  ASSERT_EQ(invalidName.back(), u'.');
  invalidName.pop_back();
  const std::pair<DWORD, String> cases[] = {{ERROR_DISK_FULL, u"the disk is full"},
                                            {ERROR_HANDLE_DISK_FULL, u"the disk is full"},
                                            {ERROR_ACCESS_DENIED, u"access is denied"},
                                            {ERROR_INVALID_NAME, invalidName}};
  for (const auto& [code, cause] : cases) EXPECT_EQ(SystemErrorCause(code), cause) << code;
}

TEST(TRAR, ARelativeLibraryNameIsNeverSearchedFor) {
  // Constructing with such a name raises no error; the refusal shows when an archive is opened.
  TRAR rar(u"UnRar.dll");
  EXPECT_FALSE(rar.OpenFile(CorpusFolder() + u"stored_rar5.rar"));
  EXPECT_FALSE(rar.LastError().empty());
  // After the failed opening no archive details are filled in.
  EXPECT_EQ(rar.ArchiveInformation().UnCompressedSize, 0u);
}

}  // namespace
}  // namespace zi
