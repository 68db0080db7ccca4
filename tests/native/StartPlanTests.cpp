// StartPlanTests.cpp — what a start does for its switches: the /dir check, and installing,
// uninstalling or ending without a question.
#include <gtest/gtest.h>

#include <functional>

#include "install/core/run/WindowlessRun.h"
#include "install/core/start/StartPlan.h"
#include "tests/support/MemoryFileSystem.h"

namespace zi {
namespace {

// Pins down what a start decides from its switches, the installer's records and the product
// already present, with drive sizes and files faked so that no real disk matters. Folder checks
// are tried directly first, then through whole plans: a test sets the fixture's fields and calls
// Plan(), which reads them afresh at each call. A plan carries a step, an exit code, a folder and
// a message, and the tables compare the ones each state decides. The last test covers prompts in a
// run without windows, which answer for the user and write to the log.
DriveBytes Drives(const String& root) {
  if (root == u"C:\\" || root == u"c:\\") return {500'000'000, 100'000'000};
  if (root == u"F:\\") return {100'000'000, 5'000'000};  // nearly full
  return {};
}

// Windows is closed with everything below it, while Program Files is refused only as the folder
// itself: "C:\Windows\Temp\HO" fails and "C:\Program Files\Zolta Paint" passes. Both end in a
// backslash, yet "C:\windows" must still match, so neither case nor the closing separator may
// count.
const ProtectedFolders kSystem{u"C:\\Windows\\", u"C:\\Program Files\\"};

// Filled by a lambda that runs once, so the shared object can stay const. Folders are keyed
// without a closing separator, the drive itself as "C:".
const test::MemoryFileSystem kFiles = [] {
  test::MemoryFileSystem files;
  files.folders = {u"C:", u"C:\\Tools"};
  files.files[u"C:\\Tools\\Readme.txt"] = "a file";
  return files;
}();

TEST(InstallFolder, AFolderMustBeFullWellFormedAndOnADriveWithRoom) {
  // Each row pairs a folder with a fragment of the expected message, so the wording around the
  // fragment may change freely. "C:Paint" is relative to the drive's current folder, which is why
  // a drive letter alone does not make a path full.
  const std::pair<const char16_t*, const char16_t*> refused[] = {
      {u"Apps\\Paint", u"not a full path"},
      {u"\\\\server\\share\\Paint", u"not a full path"},
      {u"1:\\Paint", u"not a full path"},
      {u"C:Paint", u"not a full path"},
      {u"C:\\Pa?nt", u"not a folder name"},
      {u"C:\\Paint\\..\\..\\Windows", u"not a folder name"},
      {u"C:\\a:b", u"not a folder name"},
      {u"F:\\Paint", u"Not Enough Drive Space"},
      {u"C:\\windows", u"is the Windows folder"},
      {u"C:\\Windows\\Temp\\HO", u"is the Windows folder or a folder inside it"},
      {u"C:\\x\\NUL", u"names a device"},
      {u"C:\\", u"root folder of a drive"},
      {u"C:\\Program Files\\", u"Program Files folder itself"},
      {u"C:\\Tools\\Readme.txt\\", u"is a file, not a folder"},
  };
  for (const auto& [folder, why] : refused) {
    const std::optional<String> problem = InstallFolderProblem(folder, 7, Drives, kSystem, kFiles);
    // The lines below read through the optional, so an empty one has to end the test here.
    ASSERT_TRUE(problem) << ToUtf8(folder);
    EXPECT_NE(problem->find(why), String::npos) << ToUtf8(*problem);
    // The message quotes the folder as it was given, closing backslash included, so the user
    // recognises what was typed.
    EXPECT_NE(problem->find(folder), String::npos) << ToUtf8(*problem);
  }
  // An empty result means the folder is accepted. The size of 7 fits on C: here but not on F: in
  // the table above.
  EXPECT_FALSE(InstallFolderProblem(u"C:\\Program Files\\Zolta Paint", 7, Drives, kSystem, kFiles));
  // A lower-case drive letter and a closing separator are no reason to refuse.
  EXPECT_FALSE(InstallFolderProblem(u"c:\\Paint\\", 7, Drives, kSystem, kFiles));
}

// Every test gets a new fixture, but within one test the fields keep their values from one Plan()
// to the next, so a loop has to set each field it depends on.
class StartPlanTest : public ::testing::Test {
 protected:
  InstallerRecords records;
  InstallSwitches switches;
  bool installed = false;
  String installedVersion = u"1.0";  // of the installed product, when installed

  // PathName gives the default folder its last part, while ApplicationName is the name used in
  // messages. The version row is what installedVersion is compared with.
  void SetUp() override {
    records.Application.ApplicationName = u"Paint";
    records.Application.PathName = u"Zolta Paint";
    records.PublishDetails[DisplayVersionRow] = u"1.0";
    records.AppicationSize = 7;
  }
  // The product is built from the two fields at each call; without `installed` the version is
  // ignored.
  StartPlan Plan() {
    const std::optional<InstalledProduct> product =
        installed ? std::optional<InstalledProduct>({u"C:\\Apps\\Paint\\", installedVersion}) : std::nullopt;
    return PlanStart(switches, records, product, {u"C:\\Windows\\", u"C:\\\\Program Files\\"}, Drives, kFiles);
  }
};

TEST_F(StartPlanTest, TheWizardProposesTheDirFolderOrTheDefault) {
  EXPECT_EQ(Plan().Step, StartStep::Wizard);
  EXPECT_EQ(Plan().Location, u"C:\\Program Files\\Zolta Paint");
  switches.Folder = u"C:\\Tools\\Paint";
  // A present product ends a quiet start, but the wizard still opens and keeps the /dir folder.
  installed = true;  // the wizard asks its own question
  EXPECT_EQ(Plan().Step, StartStep::Wizard);
  EXPECT_EQ(Plan().Location, u"C:\\Tools\\Paint");
}

// Only an interactive install of a project that leaves the scope open, with nothing settling it.
TEST_F(StartPlanTest, TheWizardOffersTheScopeOnlyWhereNothingSettledIt) {
  records.Options.InstallScope = u"choose";
  EXPECT_TRUE(WizardOffersScope(switches, records, false));
  EXPECT_FALSE(WizardOffersScope(switches, records, true)) << "installed";
  // Each entry settles one thing on otherwise default switches, which shows that any one of them
  // alone is enough to withhold the choice.
  const std::function<void(InstallSwitches&)> settling[] = {
      [](InstallSwitches& s) { s.Ui = UiLevel::Quiet; }, [](InstallSwitches& s) { s.Ui = UiLevel::Passive; },
      [](InstallSwitches& s) { s.Scope = InstallScope::CurrentUser; }, [](InstallSwitches& s) { s.Uninstall = true; }};
  for (const auto& settle : settling) {
    InstallSwitches s;
    settle(s);
    EXPECT_FALSE(WizardOffersScope(s, records, false));
  }
  // A scope fixed by the project leaves nothing to offer, even with untouched switches.
  records.Options.InstallScope = u"currentuser";
  EXPECT_FALSE(WizardOffersScope(switches, records, false));
}

TEST_F(StartPlanTest, EachModeAndStateHasOneOutcome) {
  struct Case {
    const char* what;
    UiLevel ui;
    // The rows fill these by position: "quiet uninstall" is true, true, false, an uninstall of a
    // present product with its files complete.
    bool uninstall, installed, missingFiles;
    std::optional<String> folder;
    StartStep step;
    ExitCode exit;
  };
  // The rows also fix which check wins. A bad /dir ends even a wizard start, while an uninstall
  // looks neither at /dir nor at missing support files, since it needs no archive.
  const Case cases[] = {
      {"quiet install", UiLevel::Quiet, false, false, false, std::nullopt, StartStep::Install, ExitCode::Success},
      {"passive install", UiLevel::Passive, false, false, false, std::nullopt, StartStep::Install, ExitCode::Success},
      {"quiet over an installed product", UiLevel::Quiet, false, true, false, std::nullopt, StartStep::End,
       ExitCode::AlreadyInstalled},
      {"passive over an installed product", UiLevel::Passive, false, true, false, std::nullopt, StartStep::End,
       ExitCode::AlreadyInstalled},
      {"quiet uninstall", UiLevel::Quiet, true, true, false, std::nullopt, StartStep::Uninstall, ExitCode::Success},
      {"quiet uninstall of nothing", UiLevel::Quiet, true, false, false, std::nullopt, StartStep::End,
       ExitCode::UnknownProduct},
      {"bad /dir, quiet", UiLevel::Quiet, false, false, false, u"Paint", StartStep::End, ExitCode::BadArguments},
      {"bad /dir, wizard", UiLevel::Full, false, false, false, u"F:\\Paint", StartStep::End, ExitCode::BadArguments},
      {"an uninstall ignores /dir", UiLevel::Quiet, true, true, false, u"Paint", StartStep::Uninstall,
       ExitCode::Success},
      {"damaged bundle", UiLevel::Quiet, false, false, true, std::nullopt, StartStep::End, ExitCode::Fatal},
      {"the uninstaller's bundle has no archive", UiLevel::Quiet, true, true, true, std::nullopt, StartStep::Uninstall,
       ExitCode::Success},
  };
  for (const Case& c : cases) {
    // The switches are replaced as a whole, so a folder from the previous row cannot leak into
    // this one.
    switches = InstallSwitches{c.ui, c.folder, std::nullopt, false, c.uninstall};
    installed = c.installed;
    records.SupportFilesMissing = c.missingFiles;
    records.ScriptRead = true;
    records.ErrorMessage = c.missingFiles ? u"Missing Support Files" : u"";
    const StartPlan plan = Plan();
    EXPECT_EQ(plan.Step, c.step) << c.what;
    EXPECT_EQ(plan.Exit, c.exit) << c.what;
    // A start that ends has to say why, and one that goes on must carry no message.
    EXPECT_EQ(plan.Message.empty(), c.step != StartStep::End) << c.what;
  }
  switches = InstallSwitches{UiLevel::Quiet, u"C:\\Tools\\Paint", std::nullopt, false, false};
  // The last row left a product installed and support files missing; both are put back, or this
  // start would end instead of installing.
  installed = false;
  records.SupportFilesMissing = false;
  EXPECT_EQ(Plan().Location, u"C:\\Tools\\Paint");
  // No product is installed here either, so Fatal instead of UnknownProduct shows that an unread
  // script is noticed before the product is looked for.
  records.ScriptRead = false;
  switches.Uninstall = true;
  EXPECT_EQ(Plan().Exit, ExitCode::Fatal) << "without the script nothing is known";
}

// Quiet and passive starts over an installed version: an older one is upgraded in its own folder,
// the same one left alone, a newer one only replaced with /allowdowngrade.
TEST_F(StartPlanTest, AnInstalledVersionIsUpgradedOnlyWhenItIsOlder) {
  struct Case {
    const char16_t* installedVersion;
    bool allowDowngrade;
    StartStep step;
    ExitCode exit;
  };
  // The same version and a newer one share an exit code, so these rows cannot tell them apart; the
  // message checked at the end does. An empty installed version counts as older than 1.0.
  const Case cases[] = {
      {u"0.9", false, StartStep::Upgrade, ExitCode::Success},
      {u"", false, StartStep::Upgrade, ExitCode::Success},  // installed before versions were recorded
      {u"1.0.0", false, StartStep::End, ExitCode::AlreadyInstalled},
      {u"1.10", false, StartStep::End, ExitCode::AlreadyInstalled},
      {u"1.10", true, StartStep::Upgrade, ExitCode::Success},
  };
  installed = true;
  records.ScriptRead = true;
  for (const UiLevel ui : {UiLevel::Quiet, UiLevel::Passive}) {
    for (const Case& c : cases) {
      switches = InstallSwitches{};
      switches.Ui = ui;
      switches.Folder = u"C:\\Tools\\Paint";  // an upgrade stays in the installed folder
      switches.AllowDowngrade = c.allowDowngrade;
      installedVersion = c.installedVersion;
      const StartPlan plan = Plan();
      EXPECT_EQ(plan.Step, c.step) << ToUtf8(c.installedVersion);
      EXPECT_EQ(plan.Exit, c.exit) << ToUtf8(c.installedVersion);
      if (c.step == StartStep::Upgrade) {
        // The product's folder is recorded as "C:\Apps\Paint\"; the plan gives it without the
        // closing separator.
        EXPECT_EQ(plan.Location, u"C:\\Apps\\Paint");
      }
    }
  }
  // The product is still installed from above, and without the downgrade switch the newer 2.0
  // stays. The text is compared whole because it names both versions and the switch that would
  // replace it.
  installedVersion = u"2.0";
  switches = InstallSwitches{UiLevel::Quiet, std::nullopt, std::nullopt, false, false};
  EXPECT_EQ(Plan().Message,
            u"Paint is installed in version 2.0, which is newer than version 1.0; nothing was changed. "
            u"/allowdowngrade replaces it.");
}

TEST(WindowlessRun, MessagesBecomeOneLogLineAndQuestionsAreAnsweredNo) {
  // A fixed clock keeps the log independent of when the test runs.
  RunLog log([] { return std::time_t{0}; });
  LoggedPrompts prompts(log);
  // A run of spaces and carriage returns becomes one space and the closing one is dropped, so a
  // message stays on a single log line.
  prompts.Show(MessageKind::Error, u"Errror 1048 \r\rA current version\rruns.\r");
  EXPECT_FALSE(prompts.AskYesNo(u"Leave Installer \r\rLeave?"));
  String folder;
  // Choosing a folder is declined as well but leaves no line, hence just two texts below.
  EXPECT_FALSE(prompts.ChooseFolder(u"Where?", folder));
  EXPECT_EQ(log.Texts(), (StringList{u"Errror 1048 A current version runs.", u"Answered No: Leave Installer Leave?"}));
}

}  // namespace
}  // namespace zi
