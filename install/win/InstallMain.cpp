// InstallMain.cpp — the installer's program start: its switches, the start sequence, then the
// wizard window and its loop, or a run without a window.
#include <windows.h>

#include "common/win/ComApartment.h"
#include "common/win/CommandLine.h"
#include "common/win/ModulePaths.h"
#include "common/win/WinFileSystem.h"
#include "common/win/WinPrompts.h"
#include "install/core/run/InstallRecord.h"
#include "install/core/run/RunSetup.h"
#include "install/core/run/WindowlessRun.h"
#include "install/core/start/Bootstrap.h"
#include "install/core/start/InstallScriptReader.h"
#include "install/core/start/RarSetupArchive.h"
#include "install/core/start/StartPlan.h"
#include "install/core/wizard/ProgramStart.h"
#include "install/win/DisplayLanguage.h"
#include "install/win/DriveSpace.h"
#include "install/win/ProgramFile.h"
#include "install/win/RestartManager.h"
#include "install/win/UsageBox.h"
#include "install/win/WinStartServices.h"
#include "install/win/WinSystemIntegration.h"
#include "install/win/wizard/RunHold.h"
#include "install/win/wizard/WinPacer.h"
#include "install/win/wizard/WizardWindow.h"

namespace zi {
namespace {

// One installer process: what it was asked, what it learnt and how it ends.
class InstallerProcess {
 public:
  // No window exists yet, so the boxes start without an owner; RunWizard gives them one.
  InstallerProcess(HINSTANCE instance, const InstallSwitches& switches)
      : instance_(instance), boxes_(nullptr, kInstallerTitle), logged_(records_.Log) {
    installer_.Switches = switches;
    // Set before the start sequence, which already receives installer_; passive and quiet runs
    // have nobody to answer a prompt.
    installer_.Flags.LeaveWithoutPrompt = switches.Ui != UiLevel::Full;
    Speak(u"");  // the display language's, until the script says otherwise
    // Made absolute at once, so a relative path keeps meaning the directory the process was
    // started in, even if the current directory changes later.
    if (switches.LogFile) installer_.Switches.LogFile = FullPath(*switches.LogFile);
  }

  // Each step feeds the next: the start sequence settles the folders, the script fills records_,
  // script and switches give the scope, the scope tells where to look for an installed product,
  // and the plan weighs them all. Then the process ends, runs quietly or opens the wizard.
  int Run() {
    switch (RunStartSequence(installer_, files_, Ask(), start_)) {
      case StartOutcome::Relocated:
        return installer_.RelocatedExit;
      case StartOutcome::Ended:  // its message was shown, or logged just before
        return End({});
      case StartOutcome::ShowWindow:
        break;
    }
    const InstallerFolders& folders = installer_.Folders;
    // The library is loaded by its full path in the work folder, never found through the search path.
    RarSetupArchive archive(folders.WorkFolder + kBundledLibrary, folders.WorkFolder + kBundledArchive);
    // Points at a local of this method, which is enough because both kinds of run finish before
    // Run returns.
    archive_ = &archive;
    // Fills records_ from the script; the callback replaces the display language chosen in the
    // constructor with the one the script's options ask for.
    ReadInstallScript(records_, {folders.WorkFolder, files_, archive,
                                 [this](const InstallScript& script) { Speak(script.Options.Language); }});
    LogScript();
    // Has to come before Places() and Protected() are used below, since both read scope_. Without
    // a definite answer the install is for all users.
    scope_ = ScopeToInstall(records_.Options.InstallScope, installer_.Switches.Scope).value_or(InstallScope::AllUsers);
    installed_ = FindInstalledProduct(files_, Places().Records, records_.Application.UninstallKey);
    const StartPlan plan = PlanStart(installer_.Switches, records_, installed_, Protected(), &QueryDriveSpace, files_);
    // An upgrade counts as an install, so both flags are then true. A plan that ends the process
    // also leaves InstallMode true, which is why End looks at the uninstall switch too.
    installer_.Flags.InstallMode = plan.Step != StartStep::Uninstall;
    installer_.Flags.Upgrade = plan.Step == StartStep::Upgrade;
    if (plan.Step == StartStep::End) {
      // Stored first, because End takes the process's exit code from this flag.
      installer_.Flags.Exit = plan.Exit;
      Ask().Show(MessageKind::Error, plan.Message);
      LeaveInstaller(installer_, files_, Ask(), start_);
      return End(plan.Message);
    }
    if (installer_.Switches.Ui == UiLevel::Quiet) return RunQuietly(plan);
    installer_.Flags.Passive = installer_.Switches.Ui == UiLevel::Passive;
    return RunWizard(plan.Location);
  }

 private:
  // The message boxes need their reading direction set on their own, so it follows each change of
  // language.
  void Speak(StringView projectLanguage) { boxes_.ReadRightToLeft(IsRightToLeft(SpeakLanguageOf(projectLanguage))); }

  // Only the full wizard shows boxes; passive and quiet runs send their messages to the log. The
  // cast gives both branches of the conditional one common type.
  Prompts& Ask() { return installer_.Switches.Ui == UiLevel::Full ? static_cast<Prompts&>(boxes_) : logged_; }

  // Follows scope_, which the wizard may change through TakeScope, so call it again after a change
  // instead of keeping the reference.
  const ScopeFolders& Places() const { return installer_.Folders.For(scope_); }

  // A /dir location stays whatever the scope.
  ScopePlaces TakeScope(InstallScope scope) {
    // Assigned before anything else, as Places() and Protected() below must already answer for the
    // new scope.
    scope_ = scope;
    const String proposed = installer_.Switches.Folder ? NormalInstallFolder(*installer_.Switches.Folder)
                                                       : ProposedLocation(Places().Programs, records_);
    // The last value is true only when all users are chosen and this process is not elevated; for
    // the current user it is false either way.
    return {proposed, Protected(), scope == InstallScope::AllUsers && !start_.IsElevated()};
  }

  ProtectedFolders Protected() const { return {installer_.Folders.WindowsFolder, Places().Programs}; }

  String LogPath(bool install) const {
    return installer_.Switches.LogFile.value_or(
        DefaultLogPath(TemporaryFolder(), records_.Application.UninstallKey, install));
  }

  void LogScript() {
    const InstallScript& s = records_;
    records_.Log.Add(u"Switches: " + SwitchesCommandLine(installer_.Switches));
    records_.Log.Add(u"Application " + s.Application.ApplicationName + u", version " +
                     s.PublishDetails[DisplayVersionRow] + u", publisher " + s.PublishDetails[PublisherRow] +
                     u", folder name " + s.Application.PathName + u", uninstall key " + s.Application.UninstallKey);
  }

  // A process that ends without a run: its outcome goes to the log; a log that cannot be written changes nothing.
  // An uninstall asked for by /uninstall (what Uninstall.EXE hands on) is one even when it ends before its
  // mode is decided, or when the plan ends it.
  int End(const String& why) {
    const int exit = static_cast<int>(installer_.Flags.Exit);
    // Added before the log is written, so the file contains it. Code 2 without a reason reads
    // "Ended (exit code 2)."; with one, a colon and the reason follow.
    records_.Log.Add(u"Ended (exit code " + DecimalText(exit) + u")" + (why.empty() ? u"." : u": " + OneLine(why)));
    try {
      files_.WriteFile(LogPath(installer_.Flags.InstallMode && !installer_.Switches.Uninstall), records_.Log.Text());
    } catch (const FileError&) {
    }
    return exit;
  }

  // Dereferences archive_ and system_, which start as null: Run sets the first, and each kind of
  // run must set the second before calling this.
  RunContext Context(bool install, const String& location, RunView& view, Pacer& pacer) {
    return {records_,
            installer_.Flags,
            Places().Records,
            installer_.Folders.WorkFolder,
            Protected(),
            start_.ModulePath(),
            location,
            files_,
            *archive_,
            *system_,
            pacer,
            view,
            LogPath(install),
            &applications_,
            InUse(),
            TemporaryFolder()};
  }

  // Only the full wizard asks about applications in use; the passive page and a quiet run go on.
  InUsePolicy InUse() {
    // Ask stays empty outside the full wizard, which tells the run that nobody can be asked.
    InUsePolicy policy{{}, installer_.Switches.CloseApplications};
    if (installer_.Switches.Ui == UiLevel::Full) {
      policy.Ask = [this](const String& text) {
        // The second button, Try Again, is the default, so a hasty Enter neither cancels the run
        // nor goes on over open applications.
        switch (boxes_.Ask(text, MB_CANCELTRYCONTINUE | MB_ICONWARNING | MB_DEFBUTTON2)) {
          case IDCONTINUE:
            return InUseChoice::Continue;
          case IDTRYAGAIN:
            return InUseChoice::TryAgain;
          // Also covers Escape and a box that could not be shown, so no answer never counts as
          // consent.
          default:
            return InUseChoice::Cancel;
        }
      };
    }
    return policy;
  }

  int RunQuietly(const StartPlan& plan) {
    WinSystemIntegration system(Places(), scope_, records_);
    system_ = &system;
    NoView view;
    NoPacing pacer;
    const bool install = plan.Step != StartStep::Uninstall;
    RunContext context = Context(install, plan.Location, view, pacer);
    RunSetup(install, context);
    // The result is not needed here, as there is no message loop to end.
    LeaveInstaller(installer_, files_, Ask(), start_);
    return static_cast<int>(installer_.Flags.Exit);
  }

  int RunWizard(const String& location) {
    InitialiseCommonControls();
    // The rich-text control for the licence, from the system folder only.
    LoadLibraryExW(L"Msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    WinPacer pacer;
    // The callbacks below set these two while the message loop runs; the exit code depends on them
    // afterwards.
    bool ran = false;
    bool handedOver = false;
    // The callbacks capture this method's locals by reference, so services must not be used after
    // it returns.
    WizardServices services{[&] { return installed_; },
                            [&](bool install, const String& at, RunView& view) {
                              // Set before the work starts, so a run that fails or is cancelled
                              // still counts as one and End does not write its log over it.
                              ran = true;
                              // Made anew for each run, because the user may have changed the
                              // scope since the window opened. system_ is good only until this
                              // callback returns.
                              WinSystemIntegration system(Places(), scope_, records_);
                              system_ = &system;
                              RunHold held(view, pacer);
                              RunContext context = Context(install, at, held, pacer);
                              RunSetup(install, context);
                              // A quit requested during the run reaches the message loop only
                              // after RunSetup has returned, so the run is never left halfway.
                              if (pacer.QuitRequested()) PostQuitMessage(0);
                            },
                            [&] {
                              // The loop ends only when LeaveInstaller returns true; otherwise the
                              // window stays open.
                              if (LeaveInstaller(installer_, files_, Ask(), start_)) PostQuitMessage(0);
                            },
                            &QueryDriveSpace,
                            Ask(),
                            Protected(),
                            installer_.Switches.AllowDowngrade};
    if (WizardOffersScope(installer_.Switches, records_, installed_.has_value())) {
      services.Scope = WizardScopeChoice{InstallScope::AllUsers, [this](InstallScope s) { return TakeScope(s); },
                                         [&] {
                                           handedOver = true;
                                           LeaveInstaller(installer_, files_, Ask(), start_);
                                           PostQuitMessage(0);
                                         }};
    }
    std::optional<String> chosenProgram;
    // Only remembers the choice; the program starts after the loop has ended and the window is
    // gone.
    services.StartProgram = [&](const String& program) { chosenProgram = program; };
    WizardWindow window(records_, installer_.Flags, services, {installer_.Folders.WorkFolder, location});
    if (!window.Create(instance_)) return static_cast<int>(ExitCode::Fatal);
    // From here on boxes belong to the wizard and block it while they are open.
    boxes_.SetOwner(window.Handle());
    ShowWindow(window.Handle(), SW_SHOWNORMAL);
    RunMessageLoop(window.Handle());
    // Checked first: after a hand-over this process neither starts a program nor writes an ending
    // to the log.
    if (handedOver) return kChosenForAllUsers;
    if (chosenProgram) StartAfterWizard(window.Handle(), *chosenProgram);
    // A wizard closed before any run still leaves a log, through End.
    return ran ? static_cast<int>(installer_.Flags.Exit) : End({});
  }

  // The wizard goes first, so the application comes up in front of nothing of the installer's and a failure's
  // message stands alone.
  void StartAfterWizard(HWND wizard, const String& program) {
    DestroyWindow(wizard);
    // The destroyed window can no longer own a box, and StartChosenProgram below may still show
    // one.
    boxes_.SetOwner(nullptr);
    StartChosenProgram(program, &StartProgramFile, {records_.Log, files_, LogPath(true), boxes_});
  }

  HINSTANCE instance_;
  // Must stay declared before logged_, which is constructed from its Log; members are built in
  // this order.
  InstallerRecords records_;
  WinPrompts boxes_;
  LoggedPrompts logged_;
  WinFileSystem files_;
  WinStartServices start_;
  Installer installer_;
  RunArchive* archive_ = nullptr;
  // What the start found installed: the record, and the version its manifest holds.
  std::optional<InstalledProduct> installed_;
  InstallScope scope_ = InstallScope::AllUsers;
  SystemIntegration* system_ = nullptr;
  RestartManager applications_;
};

}  // namespace
}  // namespace zi

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using namespace zi;
  // Declared first so that it is destroyed last, after the process object and all it holds.
  const ComApartment com;
  const StringList arguments = CommandLineArguments();
  String error;
  const std::optional<InstallSwitches> switches = ParseInstallSwitches(arguments, error);
  if (!switches || switches->Usage) {
    WinPrompts boxes(nullptr, kInstallerTitle);
    // Parsing failed, so there are no switches to consult and the raw arguments are searched
    // instead. A quiet caller gets only the exit code, no box.
    if (!switches && AsksForQuiet(arguments)) return static_cast<int>(ExitCode::BadArguments);
    // A request for help shows the usage text alone and returns Success; a bad switch shows the
    // error, a blank line and the usage text, and returns BadArguments.
    boxes.Show(switches ? MessageKind::Information : MessageKind::Error,
               (switches ? String{} : error + u"\r\r") + UsageBoxText());
    return static_cast<int>(switches ? ExitCode::Success : ExitCode::BadArguments);
  }
  InstallerProcess process(instance, *switches);
  return process.Run();
}
