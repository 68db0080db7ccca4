// FilesInUseTests.cpp — the applications that hold an install's files: asked about in the wizard,
// closed or left alone without it; and files still in use left for the next restart.
#include <gtest/gtest.h>

#include <deque>

#include "install/core/run/FilesInUse.h"
#include "install/core/run/UninstallManifest.h"
#include "tests/support/RunBench.h"

namespace zi {
namespace {

// Reports the holders scripted for each look, then none; Close succeeds unless told.
class ScriptedHolders : public ApplicationsInUse {
 public:
  // One list for each call to Holding, taken from the front; an empty queue means that nobody
  // holds the files.
  std::deque<StringList> looks;
  StringList asked;  // the files of the last look
  int closes = 0;
  bool closeFails = false;
  // Stores the files even when no look is left, so a test can check what was asked about. The
  // front list is copied before pop_front destroys it.
  StringList Holding(const StringList& files) override {
    asked = files;
    if (looks.empty()) return {};
    StringList names = looks.front();
    looks.pop_front();
    return names;
  }
  // Counts the attempt even when it is told to fail.
  bool Close() override {
    ++closes;
    return !closeFails;
  }
};

// Runs one table through FreeFilesInUse with and without a question to ask. The result says
// whether the run may go on, and the two counters show by which way it got there.
TEST(FilesInUse, TheWizardAsksAndTheCommandLineDecides) {
  struct Case {
    const char* what;
    std::deque<StringList> looks;
    std::vector<InUseChoice> answers;  // none: no wizard to ask in
    bool closeApplications;
    bool proceeds;
    int closes;
    int asks;
  };
  const StringList paint = {u"Paint"};
  // In the Try Again row the first two looks find Paint and each asks once; the third look finds
  // the queue empty, so the run goes on with two questions and no close. The first row holds a
  // Cancel that is not used, because nobody holds the files. In the last row Cancel wins although
  // closing was allowed.
  const Case cases[] = {
      {"nobody holds them", {}, {InUseChoice::Cancel}, false, true, 0, 0},
      {"quiet goes on and leaves them open", {paint}, {}, false, true, 0, 0},
      {"quiet with /closeapplications closes them", {paint}, {}, true, true, 1, 0},
      {"Continue closes them", {paint}, {InUseChoice::Continue}, false, true, 1, 1},
      {"Try Again looks again and goes on once they are gone",
       {paint, paint},
       {InUseChoice::TryAgain, InUseChoice::TryAgain},
       false,
       true,
       0,
       2},
      {"Cancel ends the run", {paint}, {InUseChoice::Cancel}, true, false, 0, 1},
  };
  for (const Case& c : cases) {
    ScriptedHolders holders;
    holders.looks = c.looks;
    int asks = 0;
    InUsePolicy policy{{}, c.closeApplications};
    // Ask stays empty for a row without answers, which is how the policy says that there is no
    // wizard.
    if (!c.answers.empty()) {
      policy.Ask = [&](const String& text) {
        // Each application stands on its own line of the question, indented by four spaces.
        EXPECT_NE(text.find(u"    Paint\r"), String::npos) << c.what;
        // Answers are used up in order, so a row needs one for each question it expects.
        return c.answers[static_cast<size_t>(asks++)];
      };
    }
    RunLog log;
    EXPECT_EQ(FreeFilesInUse({u"C:\\App\\App.exe"}, true, holders, policy, log), c.proceeds) << c.what;
    EXPECT_EQ(holders.closes, c.closes) << c.what;
    EXPECT_EQ(asks, c.asks) << c.what;
  }
}

TEST(FilesInUse, AnApplicationThatWillNotCloseIsLoggedAndTheRunGoesOn) {
  ScriptedHolders holders;
  holders.looks = {{u"Paint", u"Notepad"}};
  holders.closeFails = true;
  RunLog log;
  // The empty Ask and the true flag make this a quiet run that may close applications. A failed
  // close still returns true, and the log names the holders in the order they were reported.
  EXPECT_TRUE(FreeFilesInUse({u"C:\\App\\a.txt"}, false, holders, {{}, true}, log));
  EXPECT_EQ(log.Texts(), (StringList{u"Files to remove are in use by: Paint, Notepad",
                                     u"Some did not close: their files wait for the next restart."}));
}

class InUseRun : public ::testing::Test, public RunBench {
 protected:
  static constexpr char16_t kApp[] = u"C:\\Program Files\\Paint\\App.exe";
  ScriptedHolders holders;

  // Installs version 1.0 first, so the tests start from an installed application. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    records.PublishDetails[DisplayVersionRow] = u"1.0";
    Go(true);
    ASSERT_EQ(flags.Exit, ExitCode::Success) << ToUtf8(records.ErrorMessage);
  }
  // Starts a second run on the same bench. View, log and flags are made new so that the checks see
  // this run alone, while the files and the archive stay as the install and the test left them.
  // The question is answered with Cancel, so a test that wants the run to go on must leave
  // holders.looks empty.
  void Again(bool install) {
    view = RecordingView{};
    records.Log = RunLog{};
    flags = RunFlags{};
    flags.Upgrade = install;
    RunContext context = Context();
    context.Applications = &holders;
    context.InUse.Ask = [](const String&) { return InUseChoice::Cancel; };
    RunSetup(install, context);
  }
};

TEST_F(InUseRun, CancellingTheQuestionChangesNothing) {
  holders.looks = {{u"Paint"}};
  archive.entries[0].second = "MZ app 1.1";
  records.PublishDetails[DisplayVersionRow] = u"1.1";
  // The copy is taken after the archive got its new content, so a single file written by the
  // cancelled run would show.
  const auto before = files.files;
  Again(true);
  EXPECT_EQ(flags.Exit, ExitCode::UserCancelled);
  EXPECT_EQ(files.files, before);
  EXPECT_NE(std::find(holders.asked.begin(), holders.asked.end(), kApp), holders.asked.end());
}

// Windows' restart carries out what the run left: the new file in place, the old one gone.
TEST_F(InUseRun, AnUpgradeReplacesAFileInUseAtTheRestartAndEndsWith3010) {
  files.locked.insert(kApp);
  archive.entries[0].second = "MZ app 1.1";
  archive.entries.pop_back();  // app.ico: retired
  files.locked.insert(u"C:\\Program Files\\Paint\\app.ico");
  records.PublishDetails[DisplayVersionRow] = u"1.1";
  Again(true);
  ASSERT_EQ(flags.Exit, ExitCode::RestartRequired) << ToUtf8(records.ErrorMessage);
  EXPECT_TRUE(flags.RestartNeeded);
  EXPECT_EQ(view.finished, true);
  // Until the restart the old content stays under the real name and the new one waits beside it as
  // .pending.
  EXPECT_EQ(files.files.at(kApp), "MZ app");
  EXPECT_EQ(files.replacedAtRestart.at(String(kApp) + u".pending"), kApp);
  const std::optional<UninstallManifest> manifest = ParseManifest(files.files.at(u"C:\\Windows\\Paint.key.manifest"));
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->Files.front().Path, u"App.exe");
  // The new content has 10 bytes and the one still on disk 6, so this tells which of the two the
  // manifest describes.
  EXPECT_EQ(manifest->Files.front().Size, std::string("MZ app 1.1").size()) << "recorded as the restart leaves it";

  files.Restart();
  EXPECT_EQ(files.files.at(kApp), "MZ app 1.1");
  EXPECT_FALSE(Has(String(kApp) + u".pending"));
  EXPECT_FALSE(Has(u"C:\\Program Files\\Paint\\app.ico"));
}

TEST_F(InUseRun, AFailedUpgradeTakesBackTheReplacementLeftForTheRestart) {
  files.locked.insert(kApp);
  archive.entries[0].second = "MZ app 1.1";
  records.PublishDetails[DisplayVersionRow] = u"1.1";
  // The failure is scripted for a step other than the file copy, so the run has a pending
  // replacement to undo. Both halves must go: the .pending file and its entry for the restart.
  system.failOn = u"register";
  Again(true);
  EXPECT_EQ(flags.Exit, ExitCode::Fatal);
  EXPECT_EQ(files.files.at(kApp), "MZ app");
  EXPECT_FALSE(Has(String(kApp) + u".pending"));
  EXPECT_TRUE(files.replacedAtRestart.empty());
}

TEST_F(InUseRun, AnUninstallLeavesAFileInUseForTheRestartAndEndsWith3010) {
  files.locked.insert(kApp);
  Again(false);
  EXPECT_EQ(flags.Exit, ExitCode::RestartRequired) << ToUtf8(records.ErrorMessage);
  // Stops here when the list is empty, since front() on an empty list is undefined.
  ASSERT_FALSE(files.atRestart.empty());
  EXPECT_EQ(files.atRestart.front(), kApp);
}

// The uninstaller in the install folder runs while the uninstall it started removes it.
TEST_F(InUseRun, TheRunningUninstallerNeedsNoRestartAndIsNoApplicationToClose) {
  const String uninstaller = u"C:\\Program Files\\Paint\\Uninstall.EXE";
  files.locked.insert(uninstaller);
  Again(false);
  // The uninstaller is left for the restart like other locked files, yet the exit code stays
  // Success instead of RestartRequired.
  EXPECT_EQ(flags.Exit, ExitCode::Success) << ToUtf8(records.ErrorMessage);
  ASSERT_FALSE(files.atRestart.empty());
  EXPECT_EQ(files.atRestart.front(), uninstaller);
  // Shows that the holders were asked at all; without it the next check would also pass on an
  // empty list.
  EXPECT_FALSE(holders.asked.empty());
  EXPECT_EQ(std::find(holders.asked.begin(), holders.asked.end(), uninstaller), holders.asked.end());
}

}  // namespace
}  // namespace zi
