// WizardFlow.h — the installer wizard's pages and transitions, apart from the window that shows them.
#pragma once

#include <functional>

#include "common/core/Prompts.h"
#include "common/core/project/InstallScope.h"
#include "install/core/run/RunServices.h"
#include "install/core/run/InstallRecord.h"
#include "install/core/start/InstallerRecords.h"
#include "install/core/wizard/LocationPage.h"
#include "install/core/wizard/WizardPages.h"

namespace zi {

// The installer window as the wizard drives it.
class WizardView {
 public:
  virtual ~WizardView() = default;
  virtual void Place(Control control, int x) = 0;
  virtual void SetButtonVisible(Control button, bool visible) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  virtual void SetPageTexts(const PageTexts& texts) = 0;
  virtual void SetCaption(const String& caption) = 0;
  virtual void SetAgreementTicked(bool ticked) = 0;
  virtual bool AgreementTicked() const = 0;
  // The complete page's offer to start the application: its check box's caption, shown unticked.
  virtual void OfferStart(const String& caption) = 0;
  virtual bool StartTicked() const = 0;
  virtual String LocationText() const = 0;
  virtual void SetLocationText(const String& text) = 0;  // fires the change event
  virtual void ShowLocation(const LocationView& view) = 0;
  virtual void SetStatus(const String& text) = 0;
  virtual void SetProgress(int value) = 0;  // the bar and the taskbar button
  virtual void SetTaskbarProgress(int value) = 0;
  virtual void MakeOpaque() = 0;
  virtual void StopTimer() = 0;
  // The button that Enter presses, or none.
  virtual void SetDefaultButton(std::optional<Control> button) = 0;
  // The scope the choice shows as chosen; elevationNeeded marks the buttons that go on with the elevation shield.
  virtual void ShowScope(InstallScope scope, bool elevationNeeded) = 0;
  virtual void FocusOn(Control control) = 0;
};

// What choosing a scope means for the run.
struct ScopePlaces {
  String ProposedLocation;      // the install folder proposed below the scope's programs folder
  ProtectedFolders Protected;   // the folders the location page refuses
  bool NeedsElevation = false;  // this process cannot install there: the first process starts elevated
};

// The welcome page's choice, where the project leaves the scope to the user and nothing settled it.
struct WizardScopeChoice {
  InstallScope First = InstallScope::AllUsers;
  std::function<ScopePlaces(InstallScope)> Choose;  // the process takes the scope for its run
  // Ends the wizard, writing nothing, so that the first process starts the installer again elevated, for all users.
  std::function<void()> HandOver;
};

struct WizardServices {
  std::function<std::optional<InstalledProduct>()> Installed;
  // Returns once the run has shown its closing page; location is the location box's text.
  std::function<void(bool install, const String& location, RunView& view)> RunSetup;
  std::function<void()> LeaveInstaller;  // asks unless LeaveWithoutPrompt; may end the program
  DriveQuery Drives;
  Prompts& Ask;
  ProtectedFolders Protected;   // the folders the location page refuses
  bool AllowDowngrade = false;  // /allowdowngrade: a newer installed version may be replaced
  std::optional<WizardScopeChoice> Scope = {};
  // The program the user chose to start on the complete page, by its full path: it starts once the wizard has
  // closed.
  std::function<void(const String& program)> StartProgram = {};
};

// The run stays on the window's thread and keeps the window alive by handling its messages while it works.
// Every event that arrives during the run is refused here except Cancel and the close requests, which ask
// whether to cancel, so no handler can leave the installer, start a second run or change a page while the run
// is still on the stack.
class WizardFlow {
 public:
  WizardFlow(InstallerRecords& records, RunFlags& flags, WizardView& view, WizardServices& services);

  void HideAll();
  void MegaHideAll();

  // Window creation; the install script has been read before. location: the proposed install folder.
  void Create(const String& location);
  // The first timer tick: a passive run, the upgrade or the uninstall question over an installed
  // version, the failed page for missing support files, or the welcome page stays.
  void FirstTick();

  void InstallSoftware();                // InstallButton
  void InstallOptions();                 // OptionsButton
  void CloseRequested();                 // ExitButton and the close box: the window itself never closes
  void CloseFinished();                  // CloseButton
  void Cancel();                         // CancelButton: during a run, the question whether to cancel it
  void Proceed();                        // ProceedButton
  void Browse();                         // BrowseButton
  void Apply();                          // ApplyButton
  void Back();                           // BackButton: the welcome page with the location the page opened with
  void LocationChanged();                // LocationBox
  void ScopePicked(InstallScope scope);  // AllUsersRadio, CurrentUserRadio

  void ShowWelcome();
  void ShowLicence();
  void ShowLocation();
  void ShowProgress();
  void ShowComplete();
  void ShowFailed();

  // The run's end: the complete page, or the cancelled or the failed page as its exit code says.
  void RunFinished(bool success);
  // The run can no longer be cancelled: Cancel is greyed and nothing asks any more.
  void DisableCancel();

 private:
  void ShowPage(Page page);
  void FocusFirst(Page page);
  void ShowUnsuccessful(Page page);
  void OfferCancel();
  void RunPassive();
  void StartRun();
  void OverInstalled(const InstalledProduct& installed);
  void OfferUpgrade(const InstalledProduct& installed);
  void OfferUninstall();
  void Leave();
  void CloseWizard();
  bool HandedOver();

  String openedLocation_;         // the location when the location page was opened
  bool running_ = false;          // a run is on the stack
  bool cancellable_ = false;      // a cancel still stops it
  bool asking_ = false;           // the question whether to cancel it is open
  bool locationFixed_ = false;    // an upgrade goes to the installed version's folder
  bool scopeOpen_ = false;        // the welcome page offers the choice of scope
  bool elevationNeeded_ = false;  // for the scope chosen
  String proposedLocation_;       // for the scope chosen; a location the user typed stays
  String runLocation_;            // where the run installed
  // The program the complete page offers to start.
  std::optional<String> offeredProgram_;

  InstallerRecords& records_;
  RunFlags& flags_;
  WizardView& view_;
  WizardServices& services_;
};

}  // namespace zi
