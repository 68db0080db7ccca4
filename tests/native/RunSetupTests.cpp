// RunSetupTests.cpp — the install and uninstall run over fakes: progress sequences, pacing, slots, failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/core/FileError.h"
#include "install/core/run/InstallRecord.h"
#include "install/core/run/RunMessages.h"
#include "install/core/run/RunSetup.h"
#include "tests/support/RunBench.h"

namespace zi {
namespace {

// Runs the install and uninstall over in-memory fakes and checks what they leave behind. A test
// arranges a RunBench (setup records, archive, file system, pacer, hooks), calls Go(true) to
// install or Go(false) to uninstall, then reads the outcome from the same bench: files and
// folders, recorded system calls, progress and status texts, pacing passes, log and exit code.
// Those recordings add up across runs on one bench, so tests that install and then uninstall reset
// the ones they compare in between. The helpers build the expected progress sequences and bound
// how many values a sweep may show.
std::vector<int> Range(int from, int to, int step = 1) {
  std::vector<int> values;
  for (int v = from; v <= to; v += step) values.push_back(v);
  return values;
}

// The values shown after the first 1000: four segments of 64 in steps of 2, 33 values each and 132
// in all, from 1000 to 1256. Range includes both ends, so 1064, 1128 and 1192 each appear twice in
// a row, as the end of one segment and the start of the next. Expected sequences must keep these
// doubles.
std::vector<int> Stages() {
  std::vector<int> values;
  for (int base : {1000, 1064, 1128, 1192}) {
    const auto segment = Range(base, base + 64, 2);
    values.insert(values.end(), segment.begin(), segment.end());
  }
  return values;
}

// A progress sweep from 0 to last as the screen shows it: every value in order, drawn at most
// every 30 ms of its pacing (which the counting pacer's clock measures), and its last value.
void ExpectSweep(const std::vector<int>& shown, int last, int pacingMs) {
  // A fatal assertion, because front() and back() below need at least one value. It leaves only
  // this helper; the calling test carries on.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), last);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  // Together with the sorted check this makes the sequence strictly increasing: no value is drawn
  // twice.
  EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
  // The count may differ by two either way from one redraw per 30 ms. For 4599 ms, 4599 / 30 is
  // 153, so 151 to 155 values pass; for 3006 ms it is 98 to 102.
  EXPECT_LE(shown.size(), static_cast<size_t>(pacingMs / 30 + 2));
  EXPECT_GE(shown.size(), static_cast<size_t>(pacingMs / 30 - 2));
}

// The test framework builds a new fixture object for each test, so every TEST_F starts with a
// fresh bench and uses its members directly. The table-driven tests below use plain TEST instead
// and make a new RunBench for each row.
class RunSetupTest : public ::testing::Test, public RunBench {};

TEST_F(RunSetupTest, InstallWalksTheScaleAndLeavesRecordAndUninstaller) {
  pacer.tick = 30;  // each file takes long enough to be shown
  Go(true);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_TRUE(flags.LeaveWithoutPrompt);
  EXPECT_EQ(records.Application.PathName, u"Paint") << "the script's folder name stays as read";
  EXPECT_EQ(files.files.at(u"C:\\Windows\\Paint.key"), "C:\\Program Files\\Paint\r\n");
  EXPECT_EQ(files.files.at(u"C:\\Program Files\\Paint\\Uninstall.EXE"), "MZ installer");
  EXPECT_EQ(files.files.at(u"C:\\Program Files\\Paint\\Docs\\Deep\\Notes.txt"), "notes");

  // Extraction: 6, 13, 18 and 21 of 21 bytes, on the scale of 1000, rounded; then the four stages.
  std::vector<int> expected = {286, 619, 857, 1000};
  const auto stages = Stages();
  expected.insert(expected.end(), stages.begin(), stages.end());
  EXPECT_EQ(view.progress, expected);
  EXPECT_EQ(view.progress.back(), kProgressMax);
  EXPECT_EQ(view.statuses.front(), u"Preparing To Install...");
  EXPECT_EQ(view.statuses[1], u"Installing File : C:\\Program Files\\Paint\\App.exe");
  EXPECT_EQ(view.uncancellable, 1) << "once past the last wait";
  // No icon, group or association slot is filled here, so registering the product is the only
  // thing asked of the system.
  EXPECT_EQ(system.calls, StringList{u"register C:\\Program Files\\Paint"});
  EXPECT_EQ(pacer.passes, 4463) << "the extraction never pauses";
}

// A 7,000-file install into a new folder would otherwise ask the file system about every file first.
TEST_F(RunSetupTest, AFreshInstallLooksForNoFileInTheFoldersItMakes) {
  // With the install folder already there and Docs not, one run covers both cases: App.exe lands
  // in an existing folder and has to be looked for, while files under Docs land in a folder the
  // run makes itself.
  files.folders.insert(u"C:\\Program Files\\Paint");
  Go(true);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  for (const String& path : files.looked) EXPECT_EQ(path.find(u"Paint\\Docs"), String::npos) << ToUtf8(path);
  EXPECT_NE(std::find(files.looked.begin(), files.looked.end(), u"C:\\Program Files\\Paint\\App.exe"),
            files.looked.end())
      << "a file in a folder that is there may be in the way";
}

// The bundle's uninstaller becomes Uninstall.EXE by a move, so that it is written once.
TEST_F(RunSetupTest, TheBundledUninstallerIsMovedIntoTheInstallFolder) {
  // This is a different file from Install.EXE, which other tests find copied as Uninstall.EXE with
  // the content "MZ installer". The different content here shows which of the two was taken.
  files.files[String(kWork) + u"Installer.EXE"] = "MZ uninstaller";
  Go(true);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_EQ(files.files.at(u"C:\\Program Files\\Paint\\Uninstall.EXE"), "MZ uninstaller");
  EXPECT_FALSE(Has(String(kWork) + u"Installer.EXE"));
}

// Files that arrive faster than the screen is worth redrawing: the first and the last state show. The
// names are longer than a string holds in place, so the last one is read where it still lives.
TEST_F(RunSetupTest, FastExtractionShowsItsProgressAtMostEvery30MsAndAlwaysItsLastState) {
  pacer.tick = 10;
  archive.entries.clear();
  // Seven files of one byte each, 10 ms apart. The first shows at 1/7 (143), the next one 30 ms
  // later is the fourth at 4/7 (571), and the seventh follows after another 30 ms at 1000.
  for (int i = 0; i < 7; ++i) archive.entries.push_back({u"a file with a long name " + DecimalText(i), "x"});
  Go(true);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  // Finds the first 1000, which belongs to the extraction. The stages begin with a 1000 of their
  // own, which stays outside the range compared below.
  const auto stageStart = std::find(view.progress.begin(), view.progress.end(), 1000);
  EXPECT_EQ(std::vector<int>(view.progress.begin(), stageStart + 1), (std::vector<int>{143, 571, 1000}));
  // Index 0 holds the preparing text, so the three redraws of the extraction are at 1 to 3 and
  // name files 0, 3 and 6.
  EXPECT_EQ(view.statuses[1], u"Installing File : C:\\Program Files\\Paint\\a file with a long name 0");
  EXPECT_EQ(view.statuses[3], u"Installing File : C:\\Program Files\\Paint\\a file with a long name 6");
  EXPECT_EQ(pacer.responsive, 3) << "the window answers whenever the screen is brought up to date";
}

// The last file came too soon to show at once: it shows once the extraction has returned.
TEST_F(RunSetupTest, TheLastFileShowsAfterTheExtraction) {
  pacer.tick = 10;
  // The second file comes 10 ms after the first, under the 30 ms limit, so its status can only
  // appear through the update made after the extraction.
  archive.entries = {{u"a file with a long name 0", "x"}, {u"a file with a long name 1", "x"}};
  Go(true);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_EQ(view.statuses[2], u"Installing File : C:\\Program Files\\Paint\\a file with a long name 1");
}

TEST_F(RunSetupTest, ExtractionProgressRoundsHalvesToEven) {
  // The sizes are chosen to hit exact halves: 1/16 of 1000 is 62.5 and goes down to 62, while 3/16
  // is 187.5 and goes up to 188. Rounding halves upwards would give 63 for the first.
  archive.entries = {{u"a", "x"}, {u"b", "xx"}, {u"c", std::string(13, 'x')}};  // 1, 3, 16 of 16 bytes
  pacer.tick = 30;
  Go(true);
  EXPECT_EQ(std::vector<int>(view.progress.begin(), view.progress.begin() + 3), (std::vector<int>{62, 188, 1000}));
}

TEST_F(RunSetupTest, SlotsAreUsedOnlyWithEveryFieldAndPathsJoinWithBackslashes) {
  // Each kind of item gets one complete slot and one with its last field empty; only the complete
  // ones may reach the system. The filled slots also lie away from the start (groups 5 and 6,
  // associations 31 and 32), so a run that stopped at the first empty slot would fail.
  records.Items.DesktopIcons[0] = {u"Paint", u"App.exe"};
  records.Items.DesktopIcons[1] = {u"No path", u""};
  records.Items.ProgramGroups[5] = {u"Zolta", u"Paint", u"App.exe"};
  records.Items.ProgramGroups[6] = {u"Zolta", u"Read me", u""};
  records.Items.Associations[32] = {u".zpt", u"Picture", u"App.exe", u"app.ico"};
  records.Items.Associations[31] = {u".xyz", u"No icon", u"App.exe", u""};
  Go(true);
  EXPECT_EQ(system.calls, (StringList{u"icon Paint -> C:\\Program Files\\Paint\\App.exe", u"group Zolta",
                                      u"shortcut Zolta/Paint -> C:\\Program Files\\Paint\\App.exe",
                                      u"assoc .zpt Picture C:\\Program Files\\Paint\\App.exe "
                                      u"C:\\Program Files\\Paint\\app.ico",
                                      u"register C:\\Program Files\\Paint"}));

  // The bench keeps recording across runs, so calls, view and passes are cleared to leave only
  // what the uninstall does.
  system.calls.clear();
  view = RecordingView{};
  pacer.passes = 0;
  Go(false);
  // An uninstall removes items in the order they were made, unlike a rollback, which goes
  // backwards. The group has no removal call of its own; only its shortcut is named.
  EXPECT_EQ(system.calls, (StringList{u"unicon Paint -> C:\\Program Files\\Paint\\App.exe",
                                      u"unshortcut Zolta/Paint -> C:\\Program Files\\Paint\\App.exe",
                                      u"unassoc .zpt Picture C:\\Program Files\\Paint\\App.exe "
                                      u"C:\\Program Files\\Paint\\app.ico",
                                      u"unregister"}));
  // That is 3006 more than the 4463 passes of an install. The uninstall without a manifest further
  // down expects the same total, so it depends neither on the items nor on how the file list was
  // found.
  EXPECT_EQ(pacer.passes, 7469);
}

// Items that name their paths with "/" are made and removed with backslashes only, so the shortcuts'
// targets and the file type's command never mix separators.
TEST_F(RunSetupTest, ItemPathsWithSlashesJoinWithBackslashesOnly) {
  // Every path field that takes a "/" is covered: icon target, shortcut target, and both the
  // program and the icon of the association. The uninstall must build the same strings, or it
  // would ask the system to remove targets that were never made.
  records.Items.DesktopIcons[0] = {u"Paint", u"Bin/App.exe"};
  records.Items.ProgramGroups[0] = {u"Zolta", u"Read me", u"Docs/Deep/Notes.txt"};
  records.Items.Associations[0] = {u".zpt", u"Picture", u"Bin/App.exe", u"Art/app.ico"};
  Go(true);
  const String exe = u"C:\\Program Files\\Paint\\Bin\\App.exe";
  const String icon = u"C:\\Program Files\\Paint\\Art\\app.ico";
  EXPECT_EQ(system.calls,
            (StringList{u"icon Paint -> " + exe, u"group Zolta",
                        u"shortcut Zolta/Read me -> C:\\Program Files\\Paint\\Docs\\Deep\\Notes.txt",
                        u"assoc .zpt Picture " + exe + u" " + icon, u"register C:\\Program Files\\Paint"}));
  const StringList lines = records.Log.Texts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), u"Made the desktop icon \"Paint\" for " + exe), lines.end());

  system.calls.clear();
  Go(false);
  EXPECT_EQ(system.calls, (StringList{u"unicon Paint -> " + exe,
                                      u"unshortcut Zolta/Read me -> C:\\Program Files\\Paint\\Docs\\Deep\\Notes.txt",
                                      u"unassoc .zpt Picture " + exe + u" " + icon, u"unregister"}));
  const StringList removed = records.Log.Texts();
  EXPECT_NE(
      std::find(removed.begin(), removed.end(), u"Removed the shortcut \"Read me\" of the program group \"Zolta\""),
      removed.end())
      << "each removal names its shortcut";
}

// A cancelled install takes back what it wrote; a file that was there before comes back as it was.
TEST_F(RunSetupTest, CancelRollsBackWhatTheInstallWrote) {
  files.folders.insert(u"C:\\Program Files\\Paint");
  // The archive holds an App.exe too, so the install has to put this one aside before writing its
  // own. The file below has no counterpart in the archive and must not be touched at all.
  files.files[u"C:\\Program Files\\Paint\\App.exe"] = "the user's own App.exe";
  files.files[u"C:\\Program Files\\Paint\\other.txt"] = "not in the archive";
  // The hook fires when the screen is first brought up to date during the extraction. App.exe is
  // then already written and counted, and the extraction stops before the next entry.
  pacer.onResponsive = [this] { flags.CancelRequested = true; };  // while App.exe is extracted
  Go(true);
  EXPECT_EQ(view.finished, false);
  EXPECT_EQ(records.ErrorMessage, u"Setup Cancelled Due To User Request");
  EXPECT_EQ(files.files.at(u"C:\\Program Files\\Paint\\App.exe"), "the user's own App.exe");
  EXPECT_TRUE(Has(u"C:\\Program Files\\Paint\\other.txt"));
  EXPECT_FALSE(files.folders.contains(u"C:\\Program Files\\Paint\\Zolta Set Aside 1")) << "set aside and back";
  EXPECT_FALSE(Has(u"C:\\Program Files\\Paint\\Uninstall.EXE"));
  EXPECT_FALSE(Has(u"C:\\Program Files\\Paint\\Docs\\ReadMe.txt"));
  EXPECT_FALSE(files.folders.contains(u"C:\\Program Files\\Paint\\Docs"));
  EXPECT_TRUE(files.folders.contains(u"C:\\Program Files\\Paint"));
  EXPECT_FALSE(Has(u"C:\\Windows\\Paint.key"));
  EXPECT_TRUE(system.calls.empty());
  ASSERT_FALSE(view.progress.empty());
  EXPECT_EQ(view.progress.front(), 286) << "App.exe: 6 of 21 bytes";
  // The first value, 286, comes from the extraction. The cancel then starts a new sweep at 0 that
  // runs to the end of the scale, so only the values after the first are checked as a sweep.
  ExpectSweep(std::vector<int>(view.progress.begin() + 1, view.progress.end()), kProgressMax, 4599);
  EXPECT_EQ(view.statuses, (StringList{u"Preparing To Install...",
                                       u"Installing File : C:\\Program Files\\Paint\\App.exe", u"Cancelling..."}));
  // PausePasses(1000) is 501, for the wait while preparing; the rest is spent on the cancel
  // itself.
  EXPECT_EQ(pacer.passes, PausePasses(1000) + 6601);
  const StringList log = records.Log.Texts();
  const auto wrote = std::find(log.begin(), log.end(), u"Wrote App.exe (6 bytes)");
  const auto cancelled = std::find(log.begin(), log.end(), u"Cancelled by the user");
  const auto restored = std::find(log.begin(), log.end(), u"Rolled back: restored C:\\Program Files\\Paint\\App.exe");
  EXPECT_LT(wrote, cancelled);
  EXPECT_LT(cancelled, restored);
  // A search that finds nothing returns end(). As the three positions are in strict order and the
  // last one is not end(), all three log lines must be present.
  EXPECT_NE(restored, log.end());
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const String& l) { return l.starts_with(u"Wrote "); }), 1)
      << "the extraction stopped after the file it was cancelled in";
}

// A cancel at any moment stops the run at its next step: an install takes back what it made up to there,
// newest first; an uninstall, which removes nothing before its last wait, leaves the install whole.
TEST(RunSetup, ACancelAtAnyMomentStopsTheRunAndLeavesTheMachineAsItWas) {
  // One row per moment of cancelling. The fields pause and nth pick the wait to cancel in by its
  // length and its count among waits of that length: 1000 and 3 means the third 1000 ms wait.
  struct Case {
    const char* moment;
    bool install;
    int pause, nth;              // the nth pause of this length is where the user said yes; 0 for the extraction
    const char16_t* lastStatus;  // before "Cancelling..."
    StringList calls;            // what the system was asked, made and taken back
  };
  const String exe = u"C:\\Program Files\\Paint\\App.exe";
  const String assoc = u".zpt Picture " + exe + u" C:\\Program Files\\Paint\\app.ico";
  // In the install rows the calls list what was made, followed by its undoing in reverse. "group
  // Zolta" gets no undo call. The uninstall rows expect no call at all, even when cancelled at the
  // last wait, because the removal only begins after it.
  const Case cases[] = {
      {"preparing", true, 1000, 1, u"Preparing To Install...", {}},
      {"extracting", true, 0, 0, u"Installing File : C:\\Program Files\\Paint\\App.exe", {}},
      {"making shortcuts",
       true,
       1000,
       3,
       u"Creating Program Groups...",
       {u"icon Paint -> " + exe, u"unicon Paint -> " + exe}},
      {"at the last wait",
       true,
       2000,
       1,
       u"Finalising Installation...",
       {u"icon Paint -> " + exe, u"group Zolta", u"shortcut Zolta/Paint -> " + exe, u"assoc " + assoc,
        u"register C:\\Program Files\\Paint", u"unregister", u"unassoc " + assoc, u"unshortcut Zolta/Paint -> " + exe,
        u"unicon Paint -> " + exe}},
      {"preparing", false, 1000, 1, u"Preparing To Uninstall...", {}},
      {"removing files", false, 5, 1, u"Removing Program Files...", {}},
      {"removing shortcuts", false, 1000, 3, u"Removing Program Groups...", {}},
      {"at the last wait", false, 2000, 1, u"Finalising Uninstallation...", {}},
  };
  for (const Case& c : cases) {
    // Some moments occur for both directions, so the label names the direction as well.
    const std::string row = std::string(c.install ? "install " : "uninstall ") + c.moment;
    RunBench b;
    b.records.Items.DesktopIcons[0] = {u"Paint", u"App.exe"};
    b.records.Items.ProgramGroups[0] = {u"Zolta", u"Paint", u"App.exe"};
    b.records.Items.Associations[0] = {u".zpt", u"Picture", u"App.exe", u"app.ico"};
    // An uninstall needs a real install to work on. View, calls and log are then reset so that the
    // checks below see the second run only.
    if (!c.install) {
      b.Go(true);
      b.view = RecordingView{};
      b.system.calls.clear();
      b.records.Log = RunLog{};
    }
    // Taken after the preparing install, so for an uninstall row "as it was" means the installed
    // state, and for an install row the untouched bench.
    const auto filesBefore = b.files.files;
    const auto foldersBefore = b.files.folders;
    // The counter belongs to this hook, so it starts at 0 for each row, and it moves only on
    // pauses of the wanted length because the length is tested first. It is raised before the
    // comparison, so nth 0 never matches and the extraction row depends on the hook below alone.
    b.pacer.onPause = [&b, &c, seen = 0](int ms) mutable {
      if (ms == c.pause && ++seen == c.nth) b.flags.CancelRequested = true;
    };
    if (c.pause == 0) b.pacer.onResponsive = [&b] { b.flags.CancelRequested = true; };
    b.Go(c.install);
    EXPECT_EQ(b.view.finished, false) << row;
    EXPECT_EQ(b.flags.Exit, ExitCode::UserCancelled) << row;
    EXPECT_EQ(b.records.ErrorMessage, u"Setup Cancelled Due To User Request") << row;
    EXPECT_EQ(b.files.files, filesBefore) << row;
    EXPECT_EQ(b.files.folders, foldersBefore) << row;
    EXPECT_EQ(b.system.calls, c.calls) << row;
    ASSERT_GE(b.view.statuses.size(), 2u) << row;
    EXPECT_EQ(b.view.statuses.back(), u"Cancelling...") << row;
    // The entry before the last proves that the cancel took hold at the intended moment and not at
    // a later step.
    EXPECT_EQ(b.view.statuses[b.view.statuses.size() - 2], c.lastStatus) << row;
    EXPECT_EQ(b.view.uncancellable, 1) << row;
    const StringList log = b.records.Log.Texts();
    EXPECT_NE(std::find(log.begin(), log.end(), u"Cancelled by the user"), log.end()) << row;
    EXPECT_EQ(log.back(), String(c.install ? u"Install" : u"Uninstall") + u" cancelled (exit code 1602).") << row;
  }
}

TEST_F(RunSetupTest, UninstallWithoutManifestRemovesOnlyWhatTheArchiveListsInsideTheFolder) {
  Go(true);
  // Without the manifest the uninstall falls back to the archive's own listing to learn which
  // files to remove.
  files.files.erase(u"C:\\Windows\\Paint.key.manifest");  // made before manifests existed
  files.files[u"C:\\Program Files\\Paint\\Docs\\mine.txt"] = "written later by the user";
  files.files[u"C:\\Program Files\\Other.txt"] = "not ours";
  // Two listed paths that lead outside the install folder: one climbs out with "..", the other is
  // absolute. Both files exist, so the checks below would notice if either were deleted.
  archive.extraListing = {{u"..\\Other.txt", false}, {String(kWork) + u"Install.EXE", false}};
  view = RecordingView{};
  pacer.passes = 0;
  location = u"C:\\stale";  // an uninstall goes by the install record alone

  Go(false);
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_FALSE(Has(u"C:\\Program Files\\Paint\\App.exe"));
  EXPECT_FALSE(Has(u"C:\\Program Files\\Paint\\Uninstall.EXE"));
  EXPECT_FALSE(Has(u"C:\\Windows\\Paint.key"));
  // A file that is not in the listing stays, and it keeps Docs and the install folder alive, since
  // only emptied folders are removed. Docs\Deep holds nothing else and goes.
  EXPECT_TRUE(Has(u"C:\\Program Files\\Paint\\Docs\\mine.txt"));
  EXPECT_TRUE(Has(u"C:\\Program Files\\Other.txt"));
  EXPECT_TRUE(Has(String(kWork) + u"Install.EXE"));
  EXPECT_FALSE(files.folders.contains(u"C:\\Program Files\\Paint\\Docs\\Deep"));
  EXPECT_TRUE(files.folders.contains(u"C:\\Program Files\\Paint\\Docs"));
  EXPECT_TRUE(files.folders.contains(u"C:\\Program Files\\Paint"));

  // One past the first 1000, where the sweep over the files ends. The stages begin with another
  // 1000, which therefore falls into the second range.
  const auto swept = std::find(view.progress.begin(), view.progress.end(), 1000) + 1;
  ExpectSweep(std::vector<int>(view.progress.begin(), swept), 1000, 3006);
  EXPECT_EQ(std::vector<int>(swept, view.progress.end()), Stages());
  EXPECT_EQ(view.statuses[1], u"Removing Program Files...");
  EXPECT_EQ(pacer.passes, 7469);
}

TEST_F(RunSetupTest, UninstallOfAnEmptiedFolderRemovesIt) {
  Go(true);
  Go(false);
  // Nothing foreign is left in the folder this time, so it goes as well. Its parent was there
  // before the install and stays.
  EXPECT_FALSE(files.folders.contains(u"C:\\Program Files\\Paint"));
  EXPECT_TRUE(files.folders.contains(u"C:\\Program Files"));
}

TEST_F(RunSetupTest, UninstallWithoutRecordTouchesNothing) {
  // A file exactly where an install would put it, but with no install record. The uninstall must
  // not take the file's presence as proof of an install.
  files.files[u"C:\\Program Files\\Paint\\App.exe"] = "MZ app";
  Go(false);
  EXPECT_EQ(view.finished, false);
  EXPECT_TRUE(flags.NotInstalled);
  EXPECT_EQ(flags.Exit, ExitCode::UnknownProduct);
  EXPECT_EQ(records.ErrorMessage, u"Software Not Installed");
  // The run gives up early in its first sweep: 41 values, 0 to 40, and none of the later stages.
  EXPECT_EQ(view.progress, Range(0, 40));
  EXPECT_EQ(pacer.passes, 1953);
  EXPECT_TRUE(Has(u"C:\\Program Files\\Paint\\App.exe"));
  EXPECT_TRUE(system.calls.empty());
}

// Every failure rolls the install back: the machine is as it was, the user's files included.
TEST(RunSetup, FailuresEndOnTheFailedPageWithEverythingRolledBack) {
  struct Case {
    const char* name;
    std::function<void(RunBench&)> breakIt;
    const char16_t* says;
  };
  // The rows break the run at successively later steps, so each one has more to take back than the
  // one before or stops at a different kind of step. The text in says is only a part of the
  // expected message.
  const Case cases[] = {
      {"damaged archive", [](RunBench& t) { t.archive.extractError = u"Files.RAR is damaged (CRC error)."; },
       u"Files.RAR is damaged"},
      {"uninstaller not written", [](RunBench& t) { t.files.files.erase(String(RunBench::kWork) + u"Install.EXE"); },
       u"Uninstall.EXE"},
      {"shortcut refused", [](RunBench& t) { t.system.failOn = u"shortcut"; }, u"The system refused shortcut"},
      {"record not writable", [](RunBench& t) { t.files.locked.insert(u"C:\\Windows\\Paint.key.manifest"); },
       u"Paint.key"},
      {"registry refused", [](RunBench& t) { t.system.failOn = u"register"; }, u"The system refused register"},
  };
  for (const Case& c : cases) {
    RunBench b;
    b.records.Items.DesktopIcons[0] = {u"Paint", u"App.exe"};
    b.records.Items.ProgramGroups[0] = {u"Zolta", u"Paint", u"App.exe"};
    b.files.folders.insert(u"C:\\Program Files\\Paint");
    // The archive brings an app.ico of its own, so a run that gets as far as writing it must bring
    // this content back.
    b.files.files[u"C:\\Program Files\\Paint\\app.ico"] = "the user's icon";
    // Applied after the common setup and before the run, so a row can alter any part of the bench.
    c.breakIt(b);
    b.Go(true);
    EXPECT_EQ(b.view.finished, false) << c.name;
    EXPECT_NE(b.records.ErrorMessage.find(c.says), String::npos) << c.name << ": " << ToUtf8(b.records.ErrorMessage);
    EXPECT_FALSE(b.Has(u"C:\\Windows\\Paint.key")) << c.name;
    EXPECT_FALSE(b.Has(u"C:\\Windows\\Paint.key.manifest")) << c.name;
    EXPECT_FALSE(b.Has(u"C:\\Program Files\\Paint\\App.exe")) << c.name;
    EXPECT_FALSE(b.Has(u"C:\\Program Files\\Paint\\Uninstall.EXE")) << c.name;
    EXPECT_EQ(b.files.files.at(u"C:\\Program Files\\Paint\\app.ico"), "the user's icon") << c.name;
    EXPECT_FALSE(b.files.folders.contains(u"C:\\Program Files\\Paint\\Docs")) << c.name;
    // What was made is unmade, newest first; nothing else is touched.
    StringList undone;
    for (const String& call : b.system.calls) {
      // Undo calls are the ones whose names start with "un": unicon, unshortcut, unregister. None
      // of the making calls does.
      if (call.starts_with(u"un")) undone.push_back(call);
    }
    // Which undo calls are due follows from what this run recorded as made, so one rule serves
    // rows that fail before and after the items.
    const bool iconMade = std::count(b.system.calls.begin(), b.system.calls.end(),
                                     u"icon Paint -> C:\\Program Files\\Paint\\App.exe") == 1;
    const bool groupMade = std::count(b.system.calls.begin(), b.system.calls.end(), u"group Zolta") == 1;
    StringList expected;
    // A refused step is undone too: the registration that failed is still followed by
    // "unregister". Likewise "unshortcut" is due once the group was made, even in the row where
    // the shortcut itself was refused. The order is the reverse of making: registration, shortcut,
    // icon.
    if (String(c.says).find(u"register") != String::npos) expected.push_back(u"unregister");
    if (groupMade) expected.push_back(u"unshortcut Zolta/Paint -> C:\\Program Files\\Paint\\App.exe");
    if (iconMade) expected.push_back(u"unicon Paint -> C:\\Program Files\\Paint\\App.exe");
    EXPECT_EQ(undone, expected) << c.name;
  }
}

// A folder with a trailing separator installs under its normal form and uninstalls whole; a
// folder no install may take is refused before anything is made, and so is a record naming one.
TEST(RunSetup, InstallFoldersGoByTheOneRule) {
  RunBench b;
  b.records.Items.DesktopIcons[0] = {u"Paint", u"App.exe"};
  b.location = u"C:\\apps\\Trail\\";
  b.Go(true);
  ASSERT_EQ(b.view.finished, true) << ToUtf8(b.records.ErrorMessage);
  EXPECT_TRUE(b.Has(u"C:\\apps\\Trail\\App.exe"));
  // The record holds the folder without its trailing separator. Later paths are built from that
  // form, and the uninstall finds the folder by it.
  EXPECT_EQ(b.files.files.at(u"C:\\Windows\\Paint.key"), "C:\\apps\\Trail\r\n");
  EXPECT_EQ(b.system.calls.front(), u"icon Paint -> C:\\apps\\Trail\\App.exe");
  b.view = RecordingView{};
  b.Go(false);
  ASSERT_EQ(b.view.finished, true) << ToUtf8(b.records.ErrorMessage);
  EXPECT_FALSE(b.files.folders.contains(u"C:\\apps\\Trail"));
  EXPECT_FALSE(b.files.folders.contains(u"C:\\apps")) << "made by the install above its folder";

  // The Windows folder itself, a folder below it in other letter case, a drive root, a path ending
  // in the device name NUL, and a path that reaches the Windows folder only through "..". The
  // message must quote the folder as it was given.
  for (const char16_t* refused : {u"C:\\Windows", u"C:\\windows\\Temp\\HO", u"C:\\", u"C:\\x\\NUL",
                                  u"C:\\Program Files\\..\\..\\windows\\Temp\\HO"}) {
    RunBench t;
    t.location = refused;
    const auto before = t.files.folders;
    t.Go(true);
    EXPECT_EQ(t.view.finished, false) << ToUtf8(refused);
    EXPECT_NE(t.records.ErrorMessage.find(refused), String::npos) << ToUtf8(t.records.ErrorMessage);
    EXPECT_EQ(t.files.folders, before) << ToUtf8(refused);
    EXPECT_FALSE(t.Has(u"C:\\Windows\\Paint.key")) << ToUtf8(refused);
  }

  RunBench r;
  r.Go(true);
  // Record and manifest are both rewritten to name the Windows folder, so they agree with each
  // other and the refusal has to come from the folder rule, not from a mismatch between them.
  r.files.files[u"C:\\Windows\\Paint.key"] = "C:\\Windows\r\n";
  r.files.files[u"C:\\Windows\\Paint.key.manifest"] =
      "Zolta uninstall manifest\t1\r\nproduct\tPaint\r\n"
      "install-folder\tC:\\Windows\r\nfile\tInstall.EXE\t0\t0\r\n";
  // Copied after the rewriting, so the comparison at the end covers the altered record and
  // manifest as well as the installed files.
  const auto before = r.files.files;
  r.view = RecordingView{};
  r.Go(false);
  EXPECT_EQ(r.view.finished, false);
  EXPECT_NE(r.records.ErrorMessage.find(u"is the Windows folder"), String::npos) << ToUtf8(r.records.ErrorMessage);
  EXPECT_EQ(r.files.files, before);
}

TEST(RunSetup, UnsafeNamesAreRefusedBeforeAnythingHappens) {
  struct Case {
    String uninstallKey, keyName;
  };
  // Each row has one bad name beside a good one, so a refusal can be traced to that field. The
  // first four vary the uninstall key, the last two the key name.
  const Case cases[] = {{u"..\\..\\boot.ini", u"Paint"}, {u"sub/record", u"Paint"}, {u"", u"Paint"}, {u"..", u"Paint"},
                        {u"Paint.key", u"..\\Run"},      {u"Paint.key", u"C:x"}};
  for (const Case& c : cases) {
    for (bool install : {true, false}) {
      RunBench b;
      b.records.Application.UninstallKey = c.uninstallKey;
      b.records.PublishDetails[KeyNameRow] = c.keyName;
      b.Go(install);
      EXPECT_EQ(b.view.finished, false) << ToUtf8(c.uninstallKey) << " " << ToUtf8(c.keyName);
      // Not even the first progress value may show: the names are checked ahead of the run's
      // visible start.
      EXPECT_TRUE(b.view.progress.empty());
      EXPECT_FALSE(b.Has(u"C:\\Program Files\\Paint\\App.exe"));
      EXPECT_TRUE(b.system.calls.empty());
    }
  }
}

TEST_F(RunSetupTest, AnInstallWithoutManifestIsUninstalledByTheListingUnlessItCannotBeRead) {
  Go(true);
  files.files.erase(u"C:\\Windows\\Paint.key.manifest");  // made before manifests existed
  // With the manifest gone and the listing unreadable, nothing tells which files belong to the
  // install. The uninstall then fails and keeps files and record, so it can be tried again.
  archive.listable = false;
  Go(false);
  EXPECT_EQ(view.finished, false);
  EXPECT_EQ(records.ErrorMessage, Text(TextId::ListingFailed));
  EXPECT_TRUE(Has(u"C:\\Program Files\\Paint\\App.exe"));
  EXPECT_TRUE(Has(u"C:\\Windows\\Paint.key"));
}

// The log says what the run did, step by step with its time, and how it ended; one that
// cannot be written changes nothing.
TEST_F(RunSetupTest, TheLogListsEveryStepAndTheOutcome) {
  records.Items.DesktopIcons[0] = {u"Paint", u"App.exe"};
  // The log's folder has to exist for the file to be written; the second run below names one that
  // does not.
  files.folders.insert(u"C:\\Temp");
  logFile = u"C:\\Temp\\Paint.key Install.log";
  Go(true);
  ASSERT_EQ(view.finished, true);
  const StringList lines = records.Log.Texts();
  // The order matters as much as the words: folders come before files, the manifest before the
  // record, and the uninstall entry last. The byte counts of the four archive files add up to the
  // 21 used for the progress scale.
  const StringList expected = {u"Installing Paint in C:\\Program Files\\Paint",
                               u"Uninstall key Paint.key, key name ZoltaPaint",
                               u"Made the folder C:\\Program Files\\Paint",
                               u"Made the folder Docs",
                               u"Made the folder Docs\\Deep",
                               u"Wrote App.exe (6 bytes)",
                               u"Wrote Docs\\ReadMe.txt (7 bytes)",
                               u"Wrote Docs\\Deep\\Notes.txt (5 bytes)",
                               u"Wrote app.ico (3 bytes)",
                               u"Wrote Uninstall.EXE (12 bytes)",
                               u"Made the desktop icon \"Paint\" for C:\\Program Files\\Paint\\App.exe",
                               u"Wrote the uninstall manifest C:\\Windows\\Paint.key.manifest",
                               u"Wrote the install record C:\\Windows\\Paint.key",
                               u"Wrote the uninstall entry ZoltaPaint",
                               u"Install complete (exit code 0)."};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(flags.Exit, ExitCode::Success);
  const std::string text = files.files.at(logFile);
  EXPECT_NE(text.find("  Installing Paint in C:\\Program Files\\Paint\r\n"), std::string::npos) << text;
  // Only the separators of the time stamp are checked, since the time itself changes: "-" at
  // positions 4 and 7 and ":" at 13 and 16, as in a stamp of the form YYYY-MM-DD HH:MM:SS.
  EXPECT_EQ(text.substr(4, 1) + text.substr(7, 1) + text.substr(13, 1) + text.substr(16, 1), "--::") << text;

  RunBench cancelled;
  cancelled.logFile = u"C:\\NoSuchFolder\\x.log";  // cannot be written
  // Every pause asks for the cancel, so the run stops at its first wait. The exit code must be
  // that of the cancel, not of the log that could not be written.
  cancelled.pacer.onPause = [&](int) { cancelled.flags.CancelRequested = true; };
  cancelled.Go(true);
  EXPECT_EQ(cancelled.flags.Exit, ExitCode::UserCancelled);
  EXPECT_EQ(cancelled.records.Log.Texts().back(), u"Install cancelled (exit code 1602).");
  EXPECT_FALSE(cancelled.Has(cancelled.logFile));

  RunBench broken;
  broken.archive.extractError = u"Files.RAR is damaged.";
  broken.Go(true);
  EXPECT_EQ(broken.flags.Exit, ExitCode::Fatal);
  // Compared by its beginning only, because the cause of the failure follows the colon.
  EXPECT_NE(broken.records.Log.Texts().back().find(u"Install failed (exit code 1603): "), String::npos);
}

TEST(PausePasses, HalfTheMillisecondsPlusOne) {
  // The half is a whole-number division: 1000 gives 500 + 1, while 1 and 0 both give 0 + 1. Even a
  // pause of no length makes one pass.
  EXPECT_EQ(PausePasses(1000), 501);
  EXPECT_EQ(PausePasses(20), 11);
  EXPECT_EQ(PausePasses(10), 6);
  EXPECT_EQ(PausePasses(2), 2);
  EXPECT_EQ(PausePasses(1), 1);
  EXPECT_EQ(PausePasses(0), 1);
}

TEST(InstallRecordNames, PlainNames) {
  // Dots are refused only when they are the whole name, so "a..b" passes. Separators, a drive
  // colon and the empty name are refused, because such a name could lead to another folder or to
  // none.
  for (const char16_t* name : {u"Paint.key", u"a..b", u"Zolta Paint"}) EXPECT_TRUE(IsPlainName(name)) << ToUtf8(name);
  for (const char16_t* name : {u"", u".", u"..", u"a\\b", u"a/b", u"C:x"})
    EXPECT_FALSE(IsPlainName(name)) << ToUtf8(name);
}

}  // namespace
}  // namespace zi
