// UninstallManifestTests.cpp — the install notes what it made; the uninstall removes that and nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/core/run/InstallRecord.h"
#include "install/core/run/RunMessages.h"
#include "install/core/run/UninstallManifest.h"
#include "tests/support/RunBench.h"

namespace zi {
namespace {

// Runs whole installs and uninstalls on a bench whose files are a map in memory, then compares
// what is left. Go(true) installs and leaves a record and a manifest in the Windows folder;
// Go(false) uninstalls from what those two say. Between the runs a test changes files, record,
// manifest or the bench's settings to build its case. The outcome is read from view.finished, the
// error message, the log and the recorded system calls, so the view and the calls are reset
// wherever an earlier run's results could pass for the next one's. The manifest's text format is
// tested by itself first, without a run.
constexpr char16_t kRecord[] = u"C:\\Windows\\Paint.key";
constexpr char16_t kManifest[] = u"C:\\Windows\\Paint.key.manifest";
constexpr char16_t kFolder[] = u"C:\\Program Files\\Paint";

// The name is relative to the install folder and must not begin with a backslash, since one is
// added here.
String InFolder(const String& name) { return String(kFolder) + u"\\" + name; }

// Adds an item line to a manifest's text, before its end line.
void WithLine(std::string& manifest, const std::string& line) {
  // The text must still end with its end line: the position is counted back five bytes from the
  // end. A line placed after the end line would not test what the line itself says.
  manifest.insert(manifest.size() - std::string("end\r\n").size(), line + "\r\n");
}

TEST(UninstallManifest, TextRoundTripsEveryKindOfItemAndRefusesDamage) {
  UninstallManifest m;
  // A tab separates the fields of a line and a percent sign begins an escape, so both have to be
  // escaped for the name to come back whole.
  m.Product = u"Paint\t100%";
  m.Version = u"2.6.0";
  m.InstallFolder = u"C:\\Program Files\\Päint";
  m.Folders = {u"", u"Docs", u"Docs\\Deep"};
  m.OuterFolders = {u"C:\\Program Files"};
  // The first time does not fit in 32 bits, and the second path holds a line break that would
  // split its line in two if it were written as it is. Size 0 must come back as a valid size.
  m.Files = {{u"App.exe", 6, 133'000'000'000'000'000}, {u"Docs\\Read\r\nme.txt", 0, 1}};
  m.DesktopIcons = {{u"Paint", u"App.exe"}};
  m.GroupShortcuts = {{u"Zolta", u"Paint", u"App.exe"}};
  m.Associations = {{u".zpt", u"Picture", u"App.exe", u"app.ico"}};
  m.UninstallEntry = true;
  m.EntryName = u"ZoltaPaint";
  const std::string text = ManifestText(m);
  const std::optional<UninstallManifest> back = ParseManifest(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Product, m.Product);
  EXPECT_EQ(back->Version, m.Version);
  EXPECT_EQ(back->InstallFolder, m.InstallFolder);
  EXPECT_EQ(back->Folders, m.Folders);
  EXPECT_EQ(back->OuterFolders, m.OuterFolders);
  ASSERT_EQ(back->Files.size(), 2u);
  EXPECT_EQ(back->Files[1].Path, m.Files[1].Path);
  EXPECT_EQ(back->Files[0].Modified, m.Files[0].Modified);
  EXPECT_EQ(back->DesktopIcons, m.DesktopIcons);
  EXPECT_EQ(back->GroupShortcuts, m.GroupShortcuts);
  EXPECT_EQ(back->Associations, m.Associations);
  EXPECT_TRUE(back->UninstallEntry);
  EXPECT_EQ(back->EntryName, m.EntryName);

  // Each text breaks a rule of the format. Version 2 without the end line is refused, although
  // version 1 without one is read below; a version 1 header with nothing after it is refused too,
  // and so is version 0. Other texts have too few fields, a word where a number belongs, an escape
  // cut off after one digit, or half the text followed by a byte that is not valid UTF-8.
  const std::string damaged[] = {"",
                                 "Zolta uninstall manifest\t2\r\ninstall-folder\tC:\\x\r\n",
                                 "Zolta uninstall manifest\t1\r\n",
                                 text + "file\tx.txt\t12\r\n",
                                 text + "file\tx.txt\t12\tsoon\r\n",
                                 text + "shortcut\tx\r\n",
                                 "Zolta uninstall manifest\t3\r\ninstall-folder\tC:\\x\r\nshortcut\tx\r\nend\r\n",
                                 "Zolta uninstall manifest\t0\r\ninstall-folder\tC:\\x\r\nend\r\n",
                                 text + "folder\tbad%2\r\n",
                                 text.substr(0, text.size() / 2) + "\xff"};
  for (const std::string& d : damaged) EXPECT_FALSE(ParseManifest(d)) << d;

  // A manifest of the first version, written before the end line, is still read.
  const std::optional<UninstallManifest> first =
      ParseManifest("Zolta uninstall manifest\t1\r\nproduct\tPaint\r\ninstall-folder\tC:\\x\r\nfolder\t\r\n");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->InstallFolder, u"C:\\x");
  // A text without a version line is accepted and leaves the version empty, so a reader must be
  // ready for that.
  EXPECT_EQ(first->Version, u"");

  // A later version's manifest: what this uninstaller knows is read, the kinds of line it adds are
  // passed over, and a known kind must still be whole.
  const std::optional<UninstallManifest> later = ParseManifest(
      "Zolta uninstall manifest\t9\r\nproduct\tPaint\r\nversion\t3.0\r\ninstall-folder\tC:\\x\r\n"
      "scheduled-task\tnightly\t02:00\r\nfile\tApp.exe\t6\t1\r\nend\r\n");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->Version, u"3.0");
  ASSERT_EQ(later->Files.size(), 1u);
  // The file line has a path but no size or time. A newer version number excuses unknown kinds of
  // line, not a known one with fields missing.
  EXPECT_FALSE(ParseManifest("Zolta uninstall manifest\t9\r\ninstall-folder\tC:\\x\r\nfile\tApp.exe\r\nend\r\n"));
}

// Each test starts from a finished install, because SetUp runs one. The bench is a base class, so
// tests reach its files, records and system directly.
class ManifestRun : public ::testing::Test, public RunBench {
 protected:
  // The items must be set before Go, as the install makes what it finds in them. If the assertion
  // fails, GoogleTest skips the test's body, so no test goes on from a half-made install.
  void SetUp() override {
    records.Items.DesktopIcons[0] = {u"Paint", u"App.exe"};
    records.Items.Associations[0] = {u".zpt", u"Picture", u"App.exe", u"app.ico"};
    Go(true);
    ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
    Restart();
  }
  // Forgets what the last run reported but keeps its files, folders, record and manifest, which
  // the next run works from. The log is not reset here; a test that needs an empty one replaces
  // records.Log itself.
  void Restart() {
    system.calls.clear();
    view = RecordingView{};
    records.ErrorMessage.clear();
  }
};

// What another product took over since the install (a shared Key Name, an icon of the same
// title) stays, and the log says so instead of claiming it removed.
TEST_F(ManifestRun, WhatBelongsToAnotherNowIsKeptAndLoggedAsKept) {
  // The first value names the system call that is to report its item as kept, the second is the
  // whole log line expected for it.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"unicon", u"Kept the desktop icon \"Paint\": it no longer points to C:\\Program Files\\Paint\\App.exe."},
      {u"unassoc", u"Kept the file type .zpt: it no longer opens C:\\Program Files\\Paint\\App.exe."},
      {u"unregister", u"Kept the uninstall entry ZoltaPaint: it belongs to another install now."},
  };
  // Every uninstall in the loop removes the installed files together with the record and manifest,
  // so each round puts this copy back before it starts. Without it the second round would have
  // nothing to uninstall.
  const auto installed = files.files;
  for (const auto& [call, line] : cases) {
    files.files = installed;
    files.folders.insert(kFolder);
    Restart();
    records.Log = RunLog{};
    system.keptOn = call;
    Go(false);
    ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
    const StringList log = records.Log.Texts();
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << ToUtf8(call);
  }
}

TEST_F(ManifestRun, TheInstallListsWhatItMadeBesideTheRecord) {
  const std::optional<UninstallManifest> m = ParseManifest(files.files.at(kManifest));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Product, u"Paint");
  EXPECT_EQ(m->InstallFolder, kFolder);
  // The comparison is ordered: a parent folder is listed before the folder inside it.
  EXPECT_EQ(m->Folders, (StringList{u"", u"Docs", u"Docs\\Deep"}));
  StringList paths;
  for (const ManifestFile& f : m->Files) paths.push_back(f.Path);
  EXPECT_EQ(paths,
            (StringList{u"App.exe", u"Docs\\ReadMe.txt", u"Docs\\Deep\\Notes.txt", u"app.ico", u"Uninstall.EXE"}));
  EXPECT_EQ(m->Files[0].Size, 6u);
  // Size and time are noted as the file system holds them after the write. The uninstall compares
  // both with the file it finds, and a difference in either one keeps the file.
  EXPECT_EQ(m->Files[0].Modified, files.modified.at(InFolder(u"App.exe")));
  EXPECT_EQ(m->DesktopIcons, std::vector<DesktopIcon>{records.Items.DesktopIcons[0]});
  EXPECT_EQ(m->Associations, std::vector<Association>{records.Items.Associations[0]});
  EXPECT_TRUE(m->UninstallEntry);
}

TEST_F(ManifestRun, UninstallRemovesWhatTheInstallMadeAndKeepsWhatChangedSince) {
  // Writing to files.files directly does not touch files.modified. ReadMe.txt therefore differs by
  // its size and app.ico by its time, which shows that each check is enough without the other.
  files.files[InFolder(u"Docs\\ReadMe.txt")] = "edited";  // same name, another size
  files.files[InFolder(u"app.ico")] = "ICO";              // same size, rewritten later
  files.modified[InFolder(u"app.ico")] = 999;
  // This file is not in the manifest, so the uninstall leaves it alone, and the list of kept files
  // below has no line for it.
  files.files[InFolder(u"Docs\\mine.txt")] = "the user's";
  records.Items.DesktopIcons[1] = {u"Never made", u"App.exe"};  // not in the manifest
  archive.listable = false;                                     // the archive is not needed

  Go(false);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_FALSE(Has(InFolder(u"App.exe")));
  EXPECT_FALSE(Has(InFolder(u"Uninstall.EXE")));
  EXPECT_FALSE(Has(InFolder(u"Docs\\Deep\\Notes.txt")));
  EXPECT_TRUE(Has(InFolder(u"Docs\\ReadMe.txt")));
  EXPECT_TRUE(Has(InFolder(u"app.ico")));
  EXPECT_TRUE(Has(InFolder(u"Docs\\mine.txt")));
  EXPECT_FALSE(Has(kRecord));
  EXPECT_FALSE(Has(kManifest));
  // Deep is empty once Notes.txt is gone, so it goes as well. Docs still holds the edited
  // ReadMe.txt and the user's file, so it has to stay.
  EXPECT_FALSE(files.folders.contains(InFolder(u"Docs\\Deep")));
  EXPECT_TRUE(files.folders.contains(InFolder(u"Docs")));
  StringList kept;
  for (const String& line : records.Log.Texts()) {
    if (line.starts_with(u"Kept ")) kept.push_back(line);
  }
  EXPECT_EQ(kept, (StringList{u"Kept " + InFolder(u"Docs\\ReadMe.txt") + u": it was changed after the install.",
                              u"Kept " + InFolder(u"app.ico") + u": it was changed after the install."}));
  // The list is exact: the icon that was added to the items after the install is not in it, which
  // shows that the items come from the manifest and not from the current records.
  EXPECT_EQ(system.calls, (StringList{u"unicon Paint -> C:\\Program Files\\Paint\\App.exe",
                                      u"unassoc .zpt Picture C:\\Program Files\\Paint\\App.exe "
                                      u"C:\\Program Files\\Paint\\app.ico",
                                      u"unregister"}));
}

TEST_F(ManifestRun, AFolderThatExistedBeforeTheInstallStays) {
  // The install from SetUp made all the folders itself, so it is uninstalled first. The second
  // install then finds the install folder and Docs already there and makes only Docs\Deep, the one
  // folder its uninstall may remove.
  Go(false);
  Restart();
  files.folders.insert(kFolder);
  files.folders.insert(InFolder(u"Docs"));
  Go(true);
  Restart();
  Go(false);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_TRUE(files.folders.contains(kFolder));
  EXPECT_TRUE(files.folders.contains(InFolder(u"Docs")));
  EXPECT_FALSE(files.folders.contains(InFolder(u"Docs\\Deep")));
}

// The uninstaller that started the run runs until the run ends: it moves into the temporary folder, so
// that its folder goes at once and no restart is needed (which a user without administrator rights
// could not ask for).
TEST_F(ManifestRun, TheRunningUninstallerMovesOutOfTheInstallFolder) {
  const String uninstaller = InFolder(u"Uninstall.EXE");
  const String aside = u"C:\\Temp\\Paint.key Uninstall.EXE";
  files.folders.insert(u"C:\\Temp");
  // A file left under the same name by an earlier uninstall must not stop the move. The check on
  // the contents below shows that it was replaced by the uninstaller, which has the same bytes as
  // Install.EXE in the work folder.
  files.files[aside] = "an earlier uninstall's";
  // Windows does not delete a program file while it runs, but allows it to be renamed on the same
  // drive. Locked stands for the first half and running for the second; the next test sets only
  // locked, and there the file has to wait for the restart.
  files.locked.insert(uninstaller);
  files.running.insert(uninstaller);
  temporaryFolder = u"C:\\Temp\\";
  Go(false);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_FALSE(flags.RestartNeeded);
  EXPECT_TRUE(files.atRestart.empty());
  EXPECT_FALSE(files.folders.contains(kFolder));
  EXPECT_EQ(files.files.at(aside), files.files.at(String(kWork) + u"Install.EXE"));
  const StringList log = records.Log.Texts();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      u"Moved the running uninstaller " + uninstaller + u" to the temporary folder: " + aside),
            log.end());
}

// An uninstaller that cannot move (its install folder on another drive than the work folder) and
// the folders it keeps go at the next restart.
TEST_F(ManifestRun, AFileInUseAndTheFoldersItKeepsGoAtTheNextRestart) {
  files.locked.insert(InFolder(u"Uninstall.EXE"));
  Go(false);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  // The order matters: a folder can be removed only when it is empty, so the file has to be listed
  // before the folder that holds it.
  EXPECT_EQ(files.atRestart, (StringList{InFolder(u"Uninstall.EXE"), kFolder}));
  EXPECT_FALSE(Has(InFolder(u"App.exe")));
  EXPECT_FALSE(files.folders.contains(InFolder(u"Docs")));
  const StringList log = records.Log.Texts();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      u"Left " + InFolder(u"Uninstall.EXE") + u" for the next restart to remove: it is in use."),
            log.end());

  // A new install there before the restart takes those removals back: they are its files now.
  files.files.erase(u"C:\\Windows\\Paint.key");
  // The lock is lifted so that the new install can write its own Uninstall.EXE.
  files.locked.clear();
  // A removal that belongs to another folder must survive. Of the three now waiting, the install
  // takes back the two in its own folder and leaves this one.
  files.atRestart.push_back(u"C:\\Program Files\\Other\\Old.exe");
  Restart();
  Go(true);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_EQ(files.atRestart, StringList{u"C:\\Program Files\\Other\\Old.exe"});
  const StringList again = records.Log.Texts();
  EXPECT_NE(
      std::find(again.begin(), again.end(), u"Took back 2 removals left for the next restart in " + String(kFolder)),
      again.end());
}

// A record or manifest that cannot be trusted ends on the failed page before anything is removed.
TEST(ManifestRefusal, NothingIsRemovedWhenRecordOrManifestCannotBeTrusted) {
  // Tamper changes one thing after a good install, and says is a part of the error message that
  // this change must lead to.
  struct Case {
    const char* name;
    std::function<void(RunBench&)> tamper;
    const char16_t* says;
  };
  const Case cases[] = {
      {"another folder in the record",
       [](RunBench& b) {
         b.files.files[kRecord] = "C:\\Windows\\System32\r\n";
         // The other folder exists and holds an App.exe, so a removal that followed the record
         // would change the files and show up in the comparison.
         b.files.folders.insert(u"C:\\Windows\\System32");
         b.files.files[u"C:\\Windows\\System32\\App.exe"] = "MZ app";
       },
       u"names the folder C:\\Program Files\\Paint, but the install record names C:\\Windows\\System32"},
      {"an empty record", [](RunBench& b) { b.files.files[kRecord] = ""; }, u"names no install folder"},
      {"a record larger than any record", [](RunBench& b) { b.files.files[kRecord] = std::string(64 * 1024 + 1, 'C'); },
       u"cannot be used"},
      {"another product under the same key", [](RunBench& b) { b.records.Application.ApplicationName = u"Draw"; },
       u"belongs to Paint, not to Draw"},
      {"an empty manifest", [](RunBench& b) { b.files.files[kManifest] = ""; }, u"It is damaged."},
      {"a manifest that climbs out",
       [](RunBench& b) { WithLine(b.files.files[kManifest], "file\t..\\..\\Windows\\Install.EXE\t12\t0"); },
       u"lists a path outside the install folder"},
      {"a manifest naming a device", [](RunBench& b) { WithLine(b.files.files[kManifest], "folder\tnul"); },
       u"lists a path outside the install folder"},
      {"an outer folder that holds no install folder",
       [](RunBench& b) { WithLine(b.files.files[kManifest], "outer-folder\tC:\\Windows"); },
       u"outer folder that does not hold the install folder"},
      {"a manifest cut short",
       [](RunBench& b) { b.files.files[kManifest].resize(b.files.files[kManifest].size() - 5); }, u"It is damaged."},
  };
  for (const Case& c : cases) {
    RunBench b;
    b.Go(true);
    ASSERT_EQ(b.view.finished, true) << c.name;
    c.tamper(b);
    // The copies are taken after the tampering, so that any difference found later comes from the
    // uninstall.
    const auto before = b.files.files;
    const auto foldersBefore = b.files.folders;
    // The install's own calls are dropped here; otherwise the check for no calls at the end could
    // not hold.
    b.system.calls.clear();
    b.view = RecordingView{};
    b.Go(false);
    EXPECT_EQ(b.view.finished, false) << c.name;
    EXPECT_NE(b.records.ErrorMessage.find(c.says), String::npos) << c.name << ": " << ToUtf8(b.records.ErrorMessage);
    EXPECT_NE(b.records.ErrorMessage.find(u"nothing was removed"), String::npos) << c.name;
    EXPECT_EQ(b.files.files, before) << c.name;
    EXPECT_EQ(b.files.folders, foldersBefore) << c.name;
    EXPECT_TRUE(b.system.calls.empty()) << c.name;
  }
}

// A record that is empty or damaged no longer blocks the product for good: it counts as no
// record, and a new install writes a whole one in its place.
TEST(InstallRecord, ADamagedRecordCountsAsNoneAndANewInstallReplacesIt) {
  // Besides empty texts, this covers a name that is not a full path, the Windows folder itself,
  // and a text one byte over 64 KiB.
  const std::string damaged[] = {"", "\r\n", "Paint\r\n", "C:\\Windows\r\n", std::string(64 * 1024 + 1, 'C')};
  for (const std::string& text : damaged) {
    RunBench b;
    b.files.files[kRecord] = text;
    EXPECT_FALSE(FindInstalledProduct(b.files, u"C:\\Windows\\", u"Paint.key")) << text.substr(0, 20);
    b.Go(true);
    ASSERT_EQ(b.view.finished, true) << ToUtf8(b.records.ErrorMessage);
    // The record is the install folder and one line end, with nothing left over from the longer
    // damaged text.
    EXPECT_EQ(b.files.files.at(kRecord), "C:\\Program Files\\Paint\r\n");
    EXPECT_TRUE(FindInstalledProduct(b.files, u"C:\\Windows\\", u"Paint.key"));
  }
}

// The log of a failed install says what it made before what it undid; the log of an uninstall
// whose install folder is gone says what it could not reach.
TEST(RunLogLines, AFailedInstallAndAnUnreachableFolderAreNamed) {
  RunBench b;
  b.archive.extractError = u"Files.RAR is damaged (CRC error).";
  b.Go(true);
  ASSERT_EQ(b.view.finished, false);
  const StringList log = b.records.Log.Texts();
  const auto wrote = std::find(log.begin(), log.end(), u"Wrote App.exe (6 bytes)");
  const auto undone = std::find(log.begin(), log.end(), u"Rolled back: removed " + InFolder(u"App.exe"));
  EXPECT_NE(wrote, log.end());
  EXPECT_NE(undone, log.end());
  // Both lines were found, so comparing their positions shows that the write was logged before it
  // was undone.
  EXPECT_LT(wrote, undone);

  RunBench gone;
  gone.Go(true);
  ASSERT_EQ(gone.view.finished, true);
  // The record and the manifest lie in the Windows folder and survive this, so the uninstall still
  // knows its five files and can report all of them as not found.
  std::erase_if(gone.files.files, [](const auto& f) { return f.first.starts_with(kFolder); });
  std::erase_if(gone.files.folders, [](const String& f) { return f.starts_with(kFolder); });
  gone.view = RecordingView{};
  gone.Go(false);
  const StringList uninstallLog = gone.records.Log.Texts();
  for (const String& line :
       {String(u"Not found, so not removed: 5 of the 5 files the install wrote."),
        u"The install folder " + String(kFolder) + u" cannot be reached: it is not there, or its drive is not."}) {
    EXPECT_NE(std::find(uninstallLog.begin(), uninstallLog.end(), line), uninstallLog.end()) << ToUtf8(line);
  }
}

// A link or junction planted in the install folder could lead anywhere: an install refuses to
// write through one before it sets anything aside, and an uninstall keeps what lies behind one.
TEST(LinkRefusal, NothingIsWrittenOrRemovedThroughAPlantedLink) {
  // The three places are a folder on the way to a file, a file from the archive, and the
  // uninstaller.
  for (const char16_t* planted : {u"C:\\Program Files\\Paint\\Docs", u"C:\\Program Files\\Paint\\App.exe",
                                  u"C:\\Program Files\\Paint\\Uninstall.EXE"}) {
    RunBench b;
    b.files.folders.insert(kFolder);
    b.files.folders.insert(InFolder(u"Docs"));
    // An install that followed the link at Docs would overwrite this file, and the comparison with
    // before would show it.
    b.files.files[InFolder(u"Docs\\ReadMe.txt")] = "behind the link";
    b.files.links.insert(planted);
    const auto before = b.files.files;
    b.Go(true);
    EXPECT_EQ(b.view.finished, false) << ToUtf8(planted);
    EXPECT_EQ(b.records.ErrorMessage, InstallThroughLink(planted));
    EXPECT_EQ(b.files.files, before) << ToUtf8(planted);
  }

  RunBench b;
  b.Go(true);
  ASSERT_EQ(b.view.finished, true) << ToUtf8(b.records.ErrorMessage);
  // The files in Docs are unchanged since the install and would normally be removed. The link on
  // their path is what keeps them, while App.exe beside it still goes and the run still finishes.
  b.files.links.insert(InFolder(u"Docs"));
  b.view = RecordingView{};
  b.Go(false);
  ASSERT_EQ(b.view.finished, true) << ToUtf8(b.records.ErrorMessage);
  EXPECT_FALSE(b.Has(InFolder(u"App.exe")));
  EXPECT_TRUE(b.Has(InFolder(u"Docs\\ReadMe.txt")));
  EXPECT_TRUE(b.Has(InFolder(u"Docs\\Deep\\Notes.txt")));
  const StringList log = b.records.Log.Texts();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      u"Kept " + InFolder(u"Docs\\ReadMe.txt") + u": it is reached through the link or junction " +
                          InFolder(u"Docs") + u"."),
            log.end());
}

TEST(EntryRefusal, TheInstallRefusesAnArchiveWithAnEntryThatCouldLeaveTheFolderOrNameADevice) {
  // Windows drops a blank at the end of a name, so ".. " can act as "..". C:x is relative to the
  // current folder of drive C. NUL and AUX name devices even with an extension, or with a blank
  // before it.
  for (const char16_t* name : {u".. \\x.txt", u"..\\..\\Windows\\evil.dll", u"C:x", u"sub\\nul.dat", u"AUX .txt"}) {
    RunBench b;
    // The bad entry comes after the good ones, so the names must all be checked before the first
    // file is extracted.
    b.archive.entries.emplace_back(name, "bad");
    b.Go(true);
    EXPECT_EQ(b.view.finished, false) << ToUtf8(name);
    EXPECT_NE(b.records.ErrorMessage.find(String(u"\"") + name + u"\""), String::npos)
        << ToUtf8(b.records.ErrorMessage);
    EXPECT_FALSE(b.archive.extracted) << ToUtf8(name);
    EXPECT_FALSE(b.files.folders.contains(kFolder)) << ToUtf8(name);
    EXPECT_FALSE(b.Has(kRecord));
  }
}

TEST(EntryRefusal, AnArchiveThatCannotBeListedInstallsNothing) {
  RunBench b;
  // An install needs the list to check the names, so it stops here, whereas an uninstall works
  // from the manifest and finishes with the same setting.
  b.archive.listable = false;
  b.Go(true);
  EXPECT_EQ(b.view.finished, false);
  EXPECT_EQ(b.records.ErrorMessage, Text(TextId::ArchiveUnreadable));
  EXPECT_FALSE(b.archive.extracted);
}

}  // namespace
}  // namespace zi
