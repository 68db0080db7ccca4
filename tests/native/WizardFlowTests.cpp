// WizardFlowTests.cpp — the installer wizard's pages, texts and transitions over a recording view.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "install/core/wizard/ProgramStart.h"
#include "install/core/texts/InstallerTexts.h"
#include "install/core/wizard/WizardFlow.h"
#include "tests/support/MemoryFileSystem.h"

namespace zi {
namespace {

// Drives the installer wizard without a window or a real installation. A test fires an event on
// WizardFlow; the flow reads the shared records and flags, calls the services of WizardTest, and
// tells FakeView what to show, while ScriptedPrompts answers its questions. A run is an ordinary
// call that returns when finished, and a hook inside it lets a test fire further events while the
// progress page is up. Records, flags and services may be changed between events and the flow sees
// the change, so tests looping over cases reset what the last case left. The page texts and
// StartChosenProgram are tested without the fixture.
class FakeView : public WizardView {
 public:
  // Holds the last position given to a control. One that was never placed has no entry, which
  // Shows treats as hidden.
  std::map<Control, int> x;
  std::map<Control, bool> visible, enabled;
  PageTexts texts;
  String caption, location, status, startCaption;
  bool ticked = false, opaque = false, timerStopped = false, startTicked = false;
  std::optional<LocationView> shownLocation;
  int taskbar = 0;
  std::optional<Control> defaultButton;

  void Place(Control c, int at) override { x[c] = at; }
  void SetButtonVisible(Control c, bool v) override { visible[c] = v; }
  void SetEnabled(Control c, bool e) override { enabled[c] = e; }
  void SetPageTexts(const PageTexts& t) override { texts = t; }
  void SetCaption(const String& c) override { caption = c; }
  void SetAgreementTicked(bool t) override { ticked = t; }
  bool AgreementTicked() const override { return ticked; }
  void OfferStart(const String& c) override {
    startCaption = c;
    // A new offer starts unticked, so a tick left from an earlier run cannot start the program. A
    // test has to set the tick after the complete page has come up.
    startTicked = false;
  }
  bool StartTicked() const override { return startTicked; }
  String LocationText() const override { return location; }
  void SetLocationText(const String& t) override {
    location = t;
    // Reports the change whether the test types or the flow itself sets the text, so the flow must
    // cope with LocationChanged arriving in the middle of its own call. The pointer is null until
    // SetUp has set it.
    if (flow) flow->LocationChanged();
  }
  void ShowLocation(const LocationView& v) override { shownLocation = v; }
  void SetStatus(const String& t) override { status = t; }
  // Not recorded: the progress value is not examined by these tests.
  void SetProgress(int) override {}
  void SetTaskbarProgress(int v) override { taskbar = v; }
  void MakeOpaque() override { opaque = true; }
  void StopTimer() override { timerStopped = true; }
  void SetDefaultButton(std::optional<Control> b) override { defaultButton = b; }
  void ShowScope(InstallScope s, bool elevation) override {
    scope = s;
    shield = elevation;
  }
  void FocusOn(Control c) override { focused = c; }
  std::optional<InstallScope> scope;
  bool shield = false;
  std::optional<Control> focused;

  // Set by SetUp, because the flow is built after the view and needs the view to be built.
  WizardFlow* flow = nullptr;
  // Hiding works by position: a control at kHiddenX is off the page. A button must be visible as
  // well. Using at() instead of [] adds no entries, and a button that was placed but never given a
  // visibility throws and fails the test instead of passing as hidden.
  bool Shows(Control c) const { return x.contains(c) && x.at(c) != kHiddenX && (!IsButton(c) || visible.at(c)); }
};

class ScriptedPrompts : public Prompts {
 public:
  // Used from the front, one for each question, so the order here is the order in which the
  // questions are expected.
  std::vector<bool> answers;
  StringList asked;
  std::optional<String> folder;
  StringList shown;
  std::function<void()> whileAsking;  // what the window's messages do while the next question is open
  void Show(MessageKind, const String& text) override { shown.push_back(text); }
  bool AskYesNo(const String& text) override {
    // Noted before anything else happens, so a question raised by the hook below is recorded after
    // the one that is still open.
    asked.push_back(text);
    // The hook is taken out before it is called. If it leads to another question, that one does
    // not run the hook again, which would recurse without end.
    if (whileAsking) std::exchange(whileAsking, nullptr)();
    if (answers.empty()) {
      // A question without a prepared answer fails the test and is answered with no, so the flow
      // can still run to its end.
      ADD_FAILURE() << "not expected: " << ToUtf8(text);
      return false;
    }
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  bool ChooseFolder(const String&, String& chosen) override {
    // Without a folder the dialog counts as cancelled: the result is false and chosen keeps its
    // value.
    if (folder) chosen = *folder;
    return folder.has_value();
  }
};

// Members are built in the order in which they stand: services needs prompts, and flow needs
// records, flags, view and services, so flow has to stay last.
class WizardTest : public ::testing::Test {
 protected:
  InstallerRecords records;
  RunFlags flags;
  FakeView view;
  ScriptedPrompts prompts;
  bool installed = false;
  String installedVersion;  // of the installed product, when installed; the same as offered unless a test says
  std::vector<bool> runs;   // the mode of each run started
  StringList runLocations;  // and the location it was given
  bool runSucceeds = true;
  std::function<void(RunView&)> duringRun;  // what the window's messages do while the run works
  int leaves = 0;
  // The lambdas read the fixture's members when they are called, not when they are built. A test
  // may therefore change installed, runSucceeds or duringRun at any point before the event that
  // uses them.
  WizardServices services{
      [this] {
        // No value means the product is not installed; otherwise the folder and the version of the
        // installed one are returned.
        return installed ? std::optional<InstalledProduct>({u"C:\\Apps\\Paint", installedVersion}) : std::nullopt;
      },
      [this](bool install, const String& location, RunView& page) {
        // The run is noted before the hook is called, so the hook already sees one run and can
        // check that its events do not start a second.
        runs.push_back(install);
        runLocations.push_back(location);
        if (duringRun) duringRun(page);
        // Looked at after the hook, which is where a test cancels. A cancelled run ends through
        // Cancelled and does not reach the success or failure below.
        if (flags.CancelRequested) return Cancelled(page);
        // Set before Finished, because the closing page quotes the message from the records.
        if (!runSucceeds) records.ErrorMessage = u"Software Not Installed";
        page.Finished(runSucceeds);
      },
      [this] { ++leaves; },
      [](const String&) {
        // The same figures for any path, so a location refused in these tests is refused for its
        // name and not for want of space.
        return DriveBytes{500'000'000, 100'000'000};
      },
      prompts,
      {u"C:\\Windows\\", u"C:\\Program Files\\"}};
  WizardFlow flow{records, flags, view, services};

  // How the run ends once cancelled.
  void Cancelled(RunView& page) {
    // From here on Cancel is greyed and no further question is asked, so the run cannot be
    // cancelled a second time while it winds up.
    page.Uncancellable();
    flags.Exit = ExitCode::UserCancelled;
    records.ErrorMessage = u"Setup Cancelled Due To User Request";
    // False is also what a failed run reports. The tests still expect the cancelled page here, so
    // the flow must tell the two apart by what has been set in the flags.
    page.Finished(false);
  }

  void SetUp() override {
    // Must come before Create, so that the flow hears of the location it proposes just as it would
    // hear of a typed one.
    view.flow = &flow;
    records.Application.ApplicationName = u"Paint";
    records.Application.PathName = u"Zolta Paint";
    records.Application.UninstallKey = u"Paint.key";
    records.AppicationSize = 7;
    // The complete page prints this message, so the expected texts further down contain it.
    records.ErrorMessage = u"No Errors Were Found";
    // Puts the controls at the hidden position first; Create then brings up the welcome page,
    // which is where a test begins unless it calls FirstTick.
    flow.HideAll();
    flow.Create(u"C:\\Program Files\\Zolta Paint");
  }
};

TEST_F(WizardTest, StartsOnTheWelcomePageWithTheDefaultLocation) {
  flow.FirstTick();
  // The first tick does the work of starting up once, so the timer must not fire again.
  EXPECT_TRUE(view.timerStopped);
  EXPECT_TRUE(view.opaque);
  EXPECT_EQ(view.caption, u"Paint Installation");
  EXPECT_EQ(view.texts.Title, u"Welcome");
  EXPECT_EQ(view.texts.Text,
            u"Welcome to the installer. This application is designed to install and configure the software for Paint "
            u"on to your computer system.\r\rTo begin the installation now, click on install now. If you wish to "
            u"change the installation options, click on custom install");
  EXPECT_EQ(view.x[Control::InstallButton], 250);
  EXPECT_TRUE(view.Shows(Control::ExitButton));
  EXPECT_FALSE(view.Shows(Control::CloseButton));
  // Without a scope choice in the services the radio buttons stay away; the next test sets one.
  EXPECT_FALSE(view.Shows(Control::AllUsersRadio));
  EXPECT_EQ(view.location, u"C:\\Program Files\\Zolta Paint");
}

// The process here has no administrator rights: all users needs the elevated start.
TEST_F(WizardTest, WhereTheUserChoosesTheScopeTheWelcomePageOffersIt) {
  int handOvers = 0;
  StringList taken;
  // The choice holds the scope to begin with, a function that returns the places for a scope, and
  // the hand-over to the elevated start. The last value in ScopePlaces says whether elevation is
  // needed: true for all users, false for the current one.
  services.Scope =
      WizardScopeChoice{InstallScope::AllUsers,
                        [&](InstallScope s) {
                          const bool all = s == InstallScope::AllUsers;
                          taken.push_back(all ? u"all" : u"me");
                          return ScopePlaces{all ? u"C:\\Program Files\\Zolta Paint"
                                                 : u"C:\\Users\\u\\AppData\\Local\\Programs\\Zolta Paint",
                                             {u"C:\\Windows\\", all ? u"C:\\Program Files\\" : u"C:\\Users\\"},
                                             all};
                        },
                        [&] { ++handOvers; }};
  // SetUp has already called Create without a choice; it has to be called again for the wizard to
  // take up the scope.
  flow.Create(u"C:\\Program Files\\Zolta Paint");
  flow.FirstTick();
  EXPECT_EQ(view.x[Control::AllUsersRadio], 410);
  EXPECT_TRUE(view.Shows(Control::CurrentUserRadio));
  EXPECT_EQ(view.scope, InstallScope::AllUsers);
  EXPECT_TRUE(view.shield);

  // Going on for all users hands the run over to the elevated start, writing nothing here.
  for (auto forward : {&WizardFlow::InstallSoftware, &WizardFlow::InstallOptions}) {
    // Cleared in each turn, since the first hand-over has set it and the second check would
    // otherwise pass without the flow doing anything.
    flags.LeaveWithoutPrompt = false;
    (flow.*forward)();
    EXPECT_TRUE(flags.LeaveWithoutPrompt);
    EXPECT_EQ(view.texts.Title, u"Welcome");
  }
  EXPECT_EQ(handOvers, 2);
  // Both ways forward ended in a hand-over, so this process has not started a run.
  EXPECT_TRUE(runs.empty());

  // Only for me: the proposed location follows, the shield goes, and the run goes on here.
  flow.ScopePicked(InstallScope::CurrentUser);
  EXPECT_EQ(view.location, u"C:\\Users\\u\\AppData\\Local\\Programs\\Zolta Paint");
  EXPECT_EQ(view.scope, InstallScope::CurrentUser);
  EXPECT_FALSE(view.shield);
  // The places were asked for once per scope: for all users when the wizard was created, for the
  // current user when picked. The two hand-overs did not ask again.
  EXPECT_EQ(taken, (StringList{u"all", u"me"}));
  flow.InstallOptions();
  // Typed on the location page and then applied, which makes it the user's own choice instead of a
  // proposal.
  view.SetLocationText(u"D:\\Tools\\Paint");
  flow.Apply();
  EXPECT_TRUE(view.Shows(Control::AllUsersRadio));
  flow.ScopePicked(InstallScope::CurrentUser);
  EXPECT_EQ(view.location, u"D:\\Tools\\Paint") << "a location the user typed stays";
  flow.InstallSoftware();
  EXPECT_EQ(runLocations, StringList{u"D:\\Tools\\Paint"});
  // Still the two hand-overs from before: the run for the current user went through the services'
  // own run.
  EXPECT_EQ(handOvers, 2);
}

// Both directions are tried: an install where the product is missing and an uninstall where it is
// present. The second would normally bring up the question whether to uninstall, so it also shows
// that a passive start skips it.
TEST_F(WizardTest, APassiveStartRunsAtOnceAndLeavesWithoutAQuestion) {
  for (const bool install : {true, false}) {
    runs.clear();
    leaves = 0;
    // The flow works on this very object, so assigning fresh flags clears what the previous turn
    // left, such as LeaveWithoutPrompt.
    flags = RunFlags{};
    flags.Passive = true;
    flags.InstallMode = install;
    installed = !install;
    flow.FirstTick();
    EXPECT_EQ(runs, std::vector<bool>{install});
    EXPECT_EQ(view.caption, install ? u"Paint Installation" : u"Paint Uninstallation");
    EXPECT_TRUE(view.opaque);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(flags.LeaveWithoutPrompt);
    // The passive page leaves by itself when the run has ended; the test presses nothing.
    EXPECT_EQ(leaves, 1);
  }
}

// HasLicence is not set here, so InstallSoftware goes straight from the welcome page through the
// run to the complete page within one call.
TEST_F(WizardTest, InstallWithoutLicenceRunsAtOnceAndCompletes) {
  flow.InstallSoftware();
  EXPECT_EQ(runs, std::vector<bool>{true});
  EXPECT_EQ(runLocations, StringList{u"C:\\Program Files\\Zolta Paint"});
  EXPECT_EQ(view.texts.Title, u"Install Complete");
  EXPECT_EQ(view.texts.Text,
            u"The installation is now complete for Paint.\r\rNo Errors Were Found\r\rTo exit the installer, click on "
            u"close.\r");
  EXPECT_TRUE(view.Shows(Control::CloseButton));
  EXPECT_EQ(view.x[Control::CloseButton], 260);
  for (Control c : {Control::InstallButton, Control::OptionsButton, Control::ExitButton, Control::ProceedButton}) {
    EXPECT_FALSE(view.enabled[c]);
  }
  // Closing after the run leaves without a question: no answer is prepared, so one would fail the
  // test.
  flow.CloseFinished();
  EXPECT_EQ(leaves, 1);
}

// After an install through the wizard, the complete page offers to start the project's main program, unticked;
// closed with the box ticked, by Close or the close box, the wizard hands over its full path below the install folder.
TEST_F(WizardTest, AfterAnInstallTheCompletePageOffersToStartTheMainProgram) {
  StringList started;
  // Catches the full path instead of starting anything. Set after the flow was built, like the
  // other services that tests change.
  services.StartProgram = [&](const String& program) { started.push_back(program); };
  // The ampersand is there to be doubled: in a caption a single one marks the access key, so the
  // box must get "&Start Paint && Draw" to show the name correctly.
  records.Application.ApplicationName = u"Paint & Draw";
  records.Options.MainProgram = u"bin/Paint.exe";
  struct Case {
    const char* close;
    void (WizardFlow::*fire)();
    bool tick;
    const char16_t* location;
    StringList started;
  };
  // The path is joined from the location and the project's "bin/Paint.exe", with the slash turned
  // round. "D:\Apps\" already ends in a backslash and must not get a second, while the other
  // location needs one added.
  const Case cases[] = {
      {"Close", &WizardFlow::CloseFinished, false, u"C:\\Program Files\\Zolta Paint", {}},
      {"Close",
       &WizardFlow::CloseFinished,
       true,
       u"C:\\Program Files\\Zolta Paint",
       {u"C:\\Program Files\\Zolta Paint\\bin\\Paint.exe"}},
      {"close box", &WizardFlow::CloseRequested, true, u"D:\\Apps\\", {u"D:\\Apps\\bin\\Paint.exe"}},
      {"close box", &WizardFlow::CloseRequested, false, u"D:\\Apps\\", {}},
  };
  for (const Case& c : cases) {
    const std::string row = std::string(c.close) + (c.tick ? ", ticked" : ", unticked");
    started.clear();
    leaves = 0;
    view.SetLocationText(c.location);
    // The same flow installs again in each case, so the complete page must allow a new run and
    // offer the start afresh.
    flow.InstallSoftware();
    EXPECT_EQ(view.texts.Title, u"Install Complete") << row;
    EXPECT_TRUE(view.Shows(Control::StartBox)) << row;
    EXPECT_EQ(view.x[Control::StartBox], 260);
    EXPECT_EQ(view.startCaption, u"&Start Paint && Draw");
    EXPECT_FALSE(view.startTicked) << row;
    // The start box does not take over the Enter key; it still presses Close.
    EXPECT_EQ(view.defaultButton, Control::CloseButton);
    // Ticked after the page is up, as a user would do it; ticking earlier would be undone by
    // OfferStart.
    view.startTicked = c.tick;
    (flow.*c.fire)();
    EXPECT_EQ(started, c.started) << row;
    EXPECT_EQ(leaves, 1) << row;
  }
  flow.ShowWelcome();
  EXPECT_FALSE(view.Shows(Control::StartBox)) << "HideAll takes it away";
}

// Only an install through the whole wizard that completed offers the start: a failed or cancelled one, an
// uninstall, the passive page, and a project without a main program (or with a name that is none) never do.
TEST_F(WizardTest, NoStartIsOfferedAfterAFailureACancelAnUninstallOrOnThePassivePage) {
  StringList started;
  services.StartProgram = [&](const String& program) { started.push_back(program); };
  struct Case {
    const char* what;
    std::function<void()> run;
    const char16_t* lastPage;
  };
  // Each entry changes one thing against a setup that would otherwise offer the start, so a box
  // that appears points to the condition that is not checked. The last two names are filled in but
  // are no program below the install folder: one is a text file, the other climbs out with "..".
  const Case cases[] = {
      {"failed",
       [&] {
         runSucceeds = false;
         flags.Exit = ExitCode::Fatal;
       },
       u"Install Failed"},
      {"cancelled", [&] { duringRun = [&](RunView&) { flags.CancelRequested = true; }; }, u"Install Cancelled"},
      {"uninstall",
       [&] {
         installed = true;
         prompts.answers = {true};
       },
       u"Uninstall Complete"},
      {"passive", [&] { flags.Passive = true; }, u"Install Complete"},
      {"no main program", [&] { records.Options.MainProgram.clear(); }, u"Install Complete"},
      {"a document", [&] { records.Options.MainProgram = u"Readme.txt"; }, u"Install Complete"},
      {"outside the folder", [&] { records.Options.MainProgram = u"..\\Paint.exe"; }, u"Install Complete"},
  };
  for (const Case& c : cases) {
    // Put back before each case, since the cases change these members and the fixture lives
    // through the whole loop. A hook left from the cancelled case, for example, would cancel the
    // ones after it.
    records.Options.MainProgram = u"Paint.exe";
    flags = RunFlags{};
    runSucceeds = true;
    installed = false;
    duringRun = nullptr;
    c.run();
    view.SetLocationText(u"C:\\Program Files\\Zolta Paint");
    flow.FirstTick();
    // The uninstall and the passive case have already had their run inside FirstTick. In the
    // others FirstTick stops at the welcome page and the install has to be pressed.
    if (!installed && !flags.Passive) flow.InstallSoftware();
    EXPECT_EQ(view.texts.Title, c.lastPage) << c.what;
    EXPECT_FALSE(view.Shows(Control::StartBox)) << c.what;
    // Ticked although no box was offered: closing must go by whether the start was offered and not
    // by the tick alone.
    view.startTicked = true;
    flow.CloseFinished();
    EXPECT_TRUE(started.empty()) << c.what;
  }
}

// The start is noted in the run's log, which is written again; a start that failed is also shown, and the run's
// outcome stays as it was.
TEST(ProgramStart, TheStartIsLoggedAndAFailureShown) {
  const String program = u"C:\\Program Files\\Zolta Paint\\bin\\Paint.exe";
  const String logFile = u"C:\\Temp\\Paint.key Install.log";
  // The first value is what the start function returns: nothing when the program started,
  // otherwise the reason, which ends up in the line after the path.
  const std::pair<std::optional<String>, String> cases[] = {
      {std::nullopt, u"Started " + program},
      {u"Access is denied.", u"Could not start " + program + u": Access is denied."},
  };
  for (const auto& [failure, line] : cases) {
    // A fixed clock, so the log's text does not depend on when the test runs.
    RunLog log([] { return std::time_t{0}; });
    // The run's own line is in the log beforehand, to show that the start is added after it and
    // does not replace it.
    log.Add(u"Install complete (exit code 0).");
    test::MemoryFileSystem files;
    files.folders = {u"C:", u"C:\\Temp"};
    ScriptedPrompts prompts;
    StringList asked;
    StartChosenProgram(program,
                       [&](const String& p) {
                         asked.push_back(p);
                         return failure;
                       },
                       {log, files, logFile, prompts});
    EXPECT_EQ(asked, StringList{program});
    EXPECT_EQ(log.Texts(), (StringList{u"Install complete (exit code 0).", line}));
    // The file holds the whole log and not just the new line, so it must be written after the line
    // was added.
    EXPECT_EQ(files.files.at(logFile), log.Text());
    // A failure shows the same line that was logged; a successful start shows nothing.
    EXPECT_EQ(prompts.shown, failure ? StringList{line} : StringList{});
  }
}

// Proceeding without the tick asks whether to leave: no stays on the licence page, yes leaves
// without a run. Leaving is merely counted here, so the same wizard can go on to the third attempt
// with the box ticked.
TEST_F(WizardTest, AgreementMustBeTicked) {
  records.HasLicence = true;
  flow.InstallSoftware();
  EXPECT_EQ(view.texts.Title, u"Licence Agreement");
  EXPECT_TRUE(view.Shows(Control::ProceedButton));
  EXPECT_EQ(view.x[Control::LicenceBox], 104);
  EXPECT_EQ(view.focused, Control::AgreementBox) << "not the text above it";

  prompts.answers = {false};
  flow.Proceed();
  EXPECT_EQ(prompts.asked.back(), Text(TextId::RefusedAgreement));
  EXPECT_EQ(view.texts.Title, u"Licence Agreement");
  EXPECT_FALSE(view.ticked);
  EXPECT_EQ(leaves, 0);

  prompts.answers = {true};
  flow.Proceed();
  EXPECT_EQ(leaves, 1);
  EXPECT_TRUE(runs.empty());

  // With the tick there is no question; the answers are used up, so asking would fail the test.
  view.ticked = true;
  flow.Proceed();
  EXPECT_EQ(runs, std::vector<bool>{true});
}

TEST_F(WizardTest, LocationPageAppliesOnlyAUsableDrive) {
  flow.InstallOptions();
  EXPECT_EQ(view.texts.Title, u"Software Install Location");
  ASSERT_TRUE(view.shownLocation);
  EXPECT_TRUE(view.shownLocation->Favourable);
  EXPECT_TRUE(view.enabled[Control::ApplyButton]);

  // Folders no install may take, on a drive with room.
  const std::pair<const char16_t*, const char16_t*> refused[] = {
      {u"C:\\windows\\", u"Cannot Install Software Into The Windows Folder"},
      {u"C:\\", u"Cannot Install Software To The Root Folder Of A Drive"},
      {u"C:\\Apps\\NUL", u"Cannot Install Software To This Folder - It Names A Device"},
      {u"C:\\Program Files\\..\\Windows", u"Cannot Install Software To This Folder - Windows Does Not Accept Its Name"},
  };
  for (const auto& [typed, verdict] : refused) {
    // Setting the text calls LocationChanged, which updates both the verdict and the Apply button
    // before the next line.
    view.SetLocationText(typed);
    EXPECT_FALSE(view.enabled[Control::ApplyButton]) << ToUtf8(typed);
    EXPECT_EQ(view.shownLocation->Verdict, verdict);
  }

  // The fixture's drive service would return figures here too, so a bare drive letter is refused
  // without regard to them.
  view.SetLocationText(u"C:");
  EXPECT_FALSE(view.enabled[Control::ApplyButton]);
  EXPECT_EQ(view.shownLocation->Verdict, u"Unable To Find Drive Details");
  // With no folder set the dialog is cancelled, and the text must stay as it was, even though it
  // is not usable.
  prompts.folder.reset();
  flow.Browse();
  EXPECT_EQ(view.location, u"C:");
  prompts.folder = u"D:\\Apps";
  flow.Browse();
  EXPECT_EQ(view.location, u"D:\\Apps");
  EXPECT_TRUE(view.enabled[Control::ApplyButton]);
  flow.Apply();
  EXPECT_EQ(view.texts.Title, u"Welcome");
  EXPECT_EQ(view.location, u"D:\\Apps");
  flow.InstallSoftware();
  // The run gets the applied location and not the one proposed at the start.
  EXPECT_EQ(runLocations, StringList{u"D:\\Apps"});
}

// Back leaves the location page whatever its text, and the location it opened with is the one kept.
TEST_F(WizardTest, BackLeavesTheLocationPageWithTheLocationItOpenedWith) {
  flow.InstallOptions();
  EXPECT_TRUE(view.Shows(Control::BackButton));
  // Three texts that cannot be applied, the empty one included. Back has to work for them all, or
  // the user would be stuck on the page.
  for (const char16_t* typed : {u"C:", u"Nowhere", u""}) {
    view.SetLocationText(typed);
    EXPECT_FALSE(view.enabled[Control::ApplyButton]) << ToUtf8(typed);
    flow.Back();
    EXPECT_EQ(view.texts.Title, u"Welcome");
    EXPECT_FALSE(view.Shows(Control::BackButton));
    EXPECT_EQ(view.location, u"C:\\Program Files\\Zolta Paint");
    // Opens the page again for the next turn, and after the last turn for the steps below.
    flow.InstallOptions();
  }
  // Once applied, D:\Apps takes the place of the proposal: the page now opens with it, so going
  // back from "C:" returns to D:\Apps and not to the Program Files folder.
  view.SetLocationText(u"D:\\Apps");
  flow.Apply();
  flow.InstallOptions();
  view.SetLocationText(u"C:");
  flow.Back();
  EXPECT_EQ(view.location, u"D:\\Apps");
}

// Enter presses the page's main button; on the progress page it presses nothing.
TEST_F(WizardTest, EachPageNamesTheButtonEnterPresses) {
  // The welcome page is already up, brought there by Create in SetUp.
  EXPECT_EQ(view.defaultButton, Control::InstallButton);
  flow.InstallOptions();
  EXPECT_EQ(view.defaultButton, Control::ApplyButton);
  flow.Apply();
  // Set here so that the next step stops at the licence page and its button can be checked.
  records.HasLicence = true;
  flow.InstallSoftware();
  EXPECT_EQ(view.defaultButton, Control::ProceedButton);
  // Asked of the table directly: the run begins and ends inside Proceed, so the progress page is
  // already gone when the call returns.
  EXPECT_EQ(DefaultButtonOf(Page::Progress), std::nullopt);
  view.ticked = true;
  flow.Proceed();
  EXPECT_EQ(view.texts.Title, u"Install Complete");
  EXPECT_EQ(view.defaultButton, Control::CloseButton);
  EXPECT_EQ(DefaultButtonOf(Page::Failed), Control::CloseButton);
}

// The window's messages are handled while the run works: none of them may leave, start a run or turn a page.
TEST_F(WizardTest, EventsDuringTheRunAreRefusedExceptCancelAndTheCloseRequests) {
  records.HasLicence = true;
  // A folder is ready to be chosen, so Browse would change the location if it were let through;
  // the check after the run would then fail.
  prompts.folder = u"D:\\Elsewhere";
  // Pointers to member functions, so the hook can fire one event after another and name the one
  // that got through.
  const std::pair<const char*, void (WizardFlow::*)()> events[] = {
      {"Close", &WizardFlow::CloseFinished},
      {"Install Software", &WizardFlow::InstallSoftware},
      {"Install Options", &WizardFlow::InstallOptions},
      {"Proceed", &WizardFlow::Proceed},
      {"Browse", &WizardFlow::Browse},
      {"Apply", &WizardFlow::Apply},
      {"Back", &WizardFlow::Back},
  };
  duringRun = [&](RunView&) {
    for (const auto& [name, event] : events) {
      (flow.*event)();
      EXPECT_EQ(view.texts.Title, u"Installing Software") << name;
      EXPECT_EQ(leaves, 0) << name;
      EXPECT_EQ(runs.size(), 1u) << name;
    }
    // Showing the progress page is what starts a run, so a second call during a run must be
    // ignored as well.
    flow.ShowProgress();
    EXPECT_EQ(runs.size(), 1u);
  };
  flow.InstallSoftware();
  // The tick stays set while the events are fired, so the Proceed among them is refused because of
  // the run and not for a missing agreement.
  view.ticked = true;
  flow.Proceed();
  EXPECT_EQ(view.location, u"C:\\Program Files\\Zolta Paint");
  EXPECT_FALSE(flags.CancelRequested);
  // These events are refused silently; just Cancel and the close requests may ask during a run.
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(view.texts.Title, u"Install Complete");
  duringRun = nullptr;
  flow.CloseRequested();
  EXPECT_EQ(leaves, 1) << "after the run, the window leaves again";
}

// Cancel, and the close box, Escape, Alt+F4 and Exit, during a run ask whether to cancel it, once even when
// asked again while the question is open. No leaves the run to go on; yes cancels it and greys Cancel.
TEST_F(WizardTest, CancelAndTheCloseRequestsDuringARunAskWhetherToCancelIt) {
  struct Case {
    const char* event;
    void (WizardFlow::*fire)();
    bool install, yes;
    const char16_t* question;
    const char16_t* lastPage;
  };
  // The installing rows try both ways of asking with both answers. The uninstalling rows show that
  // the question and the last page follow the mode.
  const Case cases[] = {
      {"Cancel", &WizardFlow::Cancel, true, false, u"Cancel the installation?", u"Install Complete"},
      {"Cancel", &WizardFlow::Cancel, true, true, u"Cancel the installation?", u"Install Cancelled"},
      {"close box", &WizardFlow::CloseRequested, true, false, u"Cancel the installation?", u"Install Complete"},
      {"close box", &WizardFlow::CloseRequested, true, true, u"Cancel the installation?", u"Install Cancelled"},
      {"Cancel", &WizardFlow::Cancel, false, true, u"Cancel the uninstallation?", u"Uninstall Cancelled"},
      {"close box", &WizardFlow::CloseRequested, false, false, u"Cancel the uninstallation?", u"Uninstall Complete"},
  };
  for (const Case& c : cases) {
    const std::string row =
        std::string(c.event) + (c.install ? " installing, " : " uninstalling, ") + (c.yes ? "yes" : "no");
    flags = RunFlags{};
    flags.InstallMode = c.install;
    leaves = 0;
    prompts.asked.clear();
    // One answer and no more: a second question would find none left and fail the test.
    prompts.answers = {c.yes};
    // Fires both requests while the first question is still open. Without a guard in the flow each
    // would open another question on top of it.
    prompts.whileAsking = [&] {
      flow.Cancel();
      flow.CloseRequested();
    };
    duringRun = [&](RunView&) {
      (flow.*c.fire)();
      EXPECT_EQ(flags.CancelRequested, c.yes) << row;
      // After no, Cancel must stay enabled so that the user can change their mind; after yes it is
      // greyed, because the run is already stopping.
      EXPECT_EQ(view.enabled[Control::CancelButton], !c.yes) << row;
      // Even after yes the progress page stays up until the run reports its end, since there may
      // be work to undo.
      EXPECT_EQ(view.texts.Title, c.install ? u"Installing Software" : u"Uninstalling Software") << row;
    };
    // Starts the run directly in the mode set in the flags, without passing the welcome or licence
    // page.
    flow.ShowProgress();
    EXPECT_EQ(prompts.asked, StringList{c.question}) << row;
    EXPECT_EQ(view.texts.Title, c.lastPage) << row;
    // Asking to close during a run never turns into leaving by itself: the last page comes up and
    // waits for its own Close.
    EXPECT_EQ(leaves, 0) << row;
  }
}

// Once cancelling, or past its last wait, the run asks nothing more; the passive page, which has nobody to
// ask, cancels at once, and cannot be closed while its run works.
TEST_F(WizardTest, NoQuestionOnceTheRunCannotBeCancelledOrOnThePassivePage) {
  // The run calls Uncancellable itself, as it would past its last wait. Cancel is then greyed and
  // both requests are ignored, so the install completes.
  duringRun = [&](RunView& page) {
    page.Uncancellable();
    EXPECT_FALSE(view.enabled[Control::CancelButton]);
    flow.Cancel();
    flow.CloseRequested();
  };
  flow.InstallSoftware();
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_FALSE(flags.CancelRequested);
  EXPECT_EQ(view.texts.Title, u"Install Complete");

  flags.Passive = true;
  duringRun = [&](RunView&) {
    // In passive mode the close request does nothing at all, whereas Cancel on the next line takes
    // effect without a question. The order matters: the flag is checked in between to tell the two
    // apart.
    flow.CloseRequested();
    EXPECT_FALSE(flags.CancelRequested);
    flow.Cancel();
  };
  flow.FirstTick();
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_TRUE(flags.CancelRequested);
  EXPECT_EQ(view.texts.Title, u"Install Cancelled");
  EXPECT_EQ(leaves, 1) << "the passive page closes itself once the run has ended";
}

// Yes to the question switches InstallMode off and goes straight into the uninstall; the welcome
// page is not used on this path.
TEST_F(WizardTest, InstalledProgramIsOfferedForUninstall) {
  installed = true;
  prompts.answers = {true};
  flow.FirstTick();
  EXPECT_EQ(view.caption, u"Paint Uninstallation");
  EXPECT_EQ(prompts.asked.front(),
            u"It appears that that software for Paint is currently installed. Do you wish to uninstall Paint from your "
            u"computer system?");
  EXPECT_FALSE(flags.InstallMode);
  EXPECT_EQ(runs, std::vector<bool>{false});
  EXPECT_EQ(view.texts.Title, u"Uninstall Complete");
}

// Uninstall.EXE's bundle carries no archive, so its reader leaves "Missing Support Files" behind;
// the run that then succeeds says what it found.
TEST_F(WizardTest, ASuccessfulUninstallNeverSaysMissingSupportFiles) {
  // The same two values lead an install to the failed page, as a later test shows. For an
  // uninstall the missing files do not count, and the old message must be replaced before the
  // complete page quotes it.
  records.SupportFilesMissing = true;
  records.ErrorMessage = u"Missing Support Files";
  installed = true;
  prompts.answers = {true};
  flow.FirstTick();
  EXPECT_EQ(runs, std::vector<bool>{false});
  EXPECT_EQ(view.texts.Title, u"Uninstall Complete");
  EXPECT_EQ(view.texts.Text,
            u"The uninstallation is now complete for Paint.\r\rNo Errors Were Found\r\rTo exit the uninstaller, "
            u"click on close.\r");
}

// An older installed version: the question names both; yes installs into its folder, which the
// location page shows and cannot change; no leaves. A newer one is only named.
TEST_F(WizardTest, AnOlderInstalledVersionIsOfferedAnUpgradeInItsFolder) {
  // The version on offer is 1.1, so the installed 1.0 is older and 2.0, further down, is newer.
  records.PublishDetails[DisplayVersionRow] = u"1.1";
  installed = true;
  installedVersion = u"1.0";
  prompts.answers = {true};
  flow.FirstTick();
  EXPECT_EQ(prompts.asked.front(), u"Paint is installed in version 1.0. Do you wish to upgrade it to version 1.1?");
  EXPECT_TRUE(flags.Upgrade);
  EXPECT_EQ(view.caption, u"Paint Installation");
  // Yes does not start the run at once: the wizard goes on as for an install, with Upgrade set and
  // the location fixed to the product's folder.
  EXPECT_EQ(view.texts.Title, u"Welcome");
  flow.InstallOptions();
  EXPECT_EQ(view.location, u"C:\\Apps\\Paint");
  // Neither typing nor browsing is possible, since an upgrade into another folder would leave the
  // old files behind.
  EXPECT_FALSE(view.enabled[Control::LocationBox]);
  EXPECT_FALSE(view.enabled[Control::BrowseButton]);
  flow.Apply();
  flow.InstallSoftware();
  EXPECT_EQ(runs, std::vector<bool>{true});
  EXPECT_EQ(runLocations, StringList{u"C:\\Apps\\Paint"});

  // Version 1.0 gets the question, and the no makes the wizard leave. Version 2.0 gets no
  // question, just the message, and the wizard leaves as well.
  for (const auto& [version, allowed] : {std::pair{u"1.0", false}, std::pair{u"2.0", false}}) {
    flags = RunFlags{};
    leaves = 0;
    installedVersion = version;
    services.AllowDowngrade = allowed;
    prompts.answers = {false};
    // Cleared in each turn, so the check after the loop sees what the turn with version 2.0 has
    // shown.
    prompts.shown.clear();
    flow.FirstTick();
    EXPECT_FALSE(flags.Upgrade) << ToUtf8(version);
    EXPECT_EQ(leaves, 1) << ToUtf8(version);
  }
  EXPECT_EQ(prompts.shown, StringList{u"Paint is installed in version 2.0, which is newer than version 1.1; nothing "
                                      u"was changed. /allowdowngrade replaces it."});
  EXPECT_EQ(flags.Exit, ExitCode::AlreadyInstalled);
  flags = RunFlags{};
  // The installed version is still 2.0 from the loop. Now it gets the question like an older one,
  // and yes sets Upgrade.
  services.AllowDowngrade = true;
  prompts.answers = {true};
  flow.FirstTick();
  EXPECT_TRUE(flags.Upgrade) << "/allowdowngrade offers the newer one's replacement";
}

// No to the uninstall ends the wizard: LeaveWithoutPrompt is set so that leaving does not ask once
// more, and neither a run nor a page follows.
TEST_F(WizardTest, RefusedUninstallLeavesWithoutAPage) {
  installed = true;
  prompts.answers = {false};
  view.texts = {};
  flow.FirstTick();
  EXPECT_TRUE(flags.LeaveWithoutPrompt);
  EXPECT_EQ(leaves, 1);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(view.x[Control::LogoPicture], kHiddenX);
}

TEST_F(WizardTest, FailedPagesUseTheModesWording) {
  // With support files missing an install cannot work, so the first tick already ends on the
  // failed page; nothing is pressed.
  records.SupportFilesMissing = true;
  records.ErrorMessage = u"Missing Support Files";
  flow.FirstTick();
  EXPECT_EQ(view.texts.Title, u"Install Failed");
  EXPECT_EQ(view.texts.Text,
            u"The installation was unsuccessful.\r\rError Message : Missing Support Files\r\rTo exit the installer, "
            u"click on close.\r");
  EXPECT_EQ(view.taskbar, 1);
  EXPECT_TRUE(flags.LeaveWithoutPrompt);

  // The same wizard is now turned to uninstalling, with a run that fails. The missing support
  // files do not stop it from starting, as this mode does not need them.
  flags.InstallMode = false;
  runSucceeds = false;
  flow.ShowProgress();
  EXPECT_EQ(view.texts.Title, u"UnInstall Failed");
  // Looks for the closing sentence alone, which names the uninstaller; the message before it is
  // the one the failed run left.
  EXPECT_NE(view.texts.Text.find(u"To exit the uninstaller, click on close.\r"), String::npos);
}

// TextsOf takes the page, whether it is an install, the application name, the message to quote and
// whether a restart is needed. It needs no view, so the wording can be checked for a page that
// passes too quickly to be caught.
TEST(WizardPages, ProgressTextsInBothModes) {
  EXPECT_EQ(TextsOf(Page::Progress, true, u"Paint", u"", false).Text,
            u"The installer is now installing and configuring the software for Paint to your computer system. This "
            u"process could take a number of minutes to complete.\r\rThe installer will inform you once the "
            u"installation \r for Paint is complete");
  EXPECT_EQ(TextsOf(Page::Progress, false, u"Paint", u"", false).Title, u"Uninstalling Software");
}

// The two modes differ in more than one word: a cancelled install has been undone, a cancelled
// uninstall leaves the program installed. The reason is passed in and quoted between that sentence
// and the closing one.
TEST(WizardPages, TheCancelledPageInBothModes) {
  const String reason = u"Setup Cancelled Due To User Request";
  EXPECT_EQ(TextsOf(Page::Cancelled, true, u"Paint", reason, false).Text,
            u"The installation of Paint was cancelled, and what it had done was undone.\r\rSetup Cancelled Due To "
            u"User Request\r\rTo exit the installer, click on close.\r");
  EXPECT_EQ(TextsOf(Page::Cancelled, false, u"Paint", reason, false).Text,
            u"The uninstallation of Paint was cancelled: Paint stays installed.\r\rSetup Cancelled Due To User "
            u"Request\r\rTo exit the uninstaller, click on close.\r");
  const std::vector<Placement> placements = PagePlacements(Page::Cancelled);
  // The page places a single control, its Close button. Asserted first, since the lines below use
  // the first element.
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0].Which, Control::CloseButton);
  EXPECT_EQ(placements[0].X, 260);
  EXPECT_EQ(DefaultButtonOf(Page::Cancelled), Control::CloseButton);
}

TEST(WizardPages, TheCompletePageSaysWhenARestartFinishesTheRun) {
  const String done = u"The installation is now complete for Paint.\r\rNo Errors Were Found\r\r";
  EXPECT_EQ(TextsOf(Page::Complete, true, u"Paint", u"No Errors Were Found", false).Text,
            done + u"To exit the installer, click on close.\r");
  // The restart sentence goes between the quoted message and the closing sentence, and the rest of
  // the text stays the same. The run still counts as complete: the page is Complete in both cases.
  EXPECT_EQ(TextsOf(Page::Complete, true, u"Paint", u"No Errors Were Found", true).Text,
            done + u"Some files were in use: restart Windows to finish.\r\rTo exit the installer, click on close.\r");
}

}  // namespace
}  // namespace zi
