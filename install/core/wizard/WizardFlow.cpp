// WizardFlow.cpp — page procedures and navigation of the installer wizard.
#include "install/core/wizard/WizardFlow.h"

#include "common/core/InstallFolderRule.h"
#include "install/core/start/StartPlan.h"
#include "install/core/start/VersionMessages.h"
#include "install/core/texts/InstallerTexts.h"
#include "install/core/wizard/ProgramStart.h"

namespace zi {
namespace {

constexpr Control kNavigationButtons[] = {Control::InstallButton, Control::OptionsButton, Control::ExitButton,
                                          Control::ProceedButton, Control::BrowseButton,  Control::ApplyButton,
                                          Control::BackButton};

// The progress page as the run sees it.
class ProgressPage : public RunView {
 public:
  ProgressPage(WizardView& view, WizardFlow& flow) : view_(view), flow_(flow) {}
  void Status(const String& text) override { view_.SetStatus(text); }
  void Progress(int value) override { view_.SetProgress(value); }
  void Uncancellable() override { flow_.DisableCancel(); }
  void Finished(bool success) override { flow_.RunFinished(success); }

 private:
  WizardView& view_;
  WizardFlow& flow_;
};

// Set for as long as it lives.
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
};

}  // namespace

WizardFlow::WizardFlow(InstallerRecords& records, RunFlags& flags, WizardView& view, WizardServices& services)
    : records_(records), flags_(flags), view_(view), services_(services) {}

void WizardFlow::HideAll() {
  for (const Control c : HiddenByHideAll()) {
    view_.Place(c, kHiddenX);
    if (IsButton(c)) view_.SetButtonVisible(c, false);
  }
}

void WizardFlow::MegaHideAll() {
  HideAll();
  for (const Control c : PageFrame()) view_.Place(c, kHiddenX);
}

void WizardFlow::Create(const String& location) {
  view_.SetLocationText(location);
  proposedLocation_ = location;
  if (services_.Scope) {
    scopeOpen_ = true;
    ScopePicked(services_.Scope->First);
  }
  flags_.CancelRequested = false;
  view_.SetCaption(InstallationCaption(records_.Application.ApplicationName));
  ShowWelcome();
}

void WizardFlow::FirstTick() {
  view_.StopTimer();
  if (flags_.Passive) return RunPassive();
  if (const std::optional<InstalledProduct> installed = services_.Installed()) return OverInstalled(*installed);
  if (records_.SupportFilesMissing) {
    flags_.Exit = ExitCode::Fatal;
    ShowFailed();
  }
  view_.MakeOpaque();
}

void WizardFlow::OverInstalled(const InstalledProduct& installed) {
  switch (CompareInstalled(installed, records_)) {
    case InstalledVersion::Older:
      return OfferUpgrade(installed);
    case InstalledVersion::Same:
      return OfferUninstall();
    case InstalledVersion::Newer:
      if (services_.AllowDowngrade) return OfferUpgrade(installed);
      services_.Ask.Show(MessageKind::Error, NewerInstalled(records_.Application.ApplicationName, installed.Version,
                                                            records_.PublishDetails[DisplayVersionRow]));
      flags_.Exit = ExitCode::AlreadyInstalled;
      return Leave();
  }
}

// On yes the wizard goes on as for an install, into the installed version's folder, which stays.
void WizardFlow::OfferUpgrade(const InstalledProduct& installed) {
  const String& product = records_.Application.ApplicationName;
  const bool upgrade =
      services_.Ask.AskYesNo(UpgradeQuestion(product, installed.Version, records_.PublishDetails[DisplayVersionRow]));
  if (!upgrade) return Leave();
  flags_.Upgrade = true;
  view_.SetLocationText(NormalInstallFolder(installed.Folder));
  locationFixed_ = true;
  view_.MakeOpaque();
}

void WizardFlow::OfferUninstall() {
  MegaHideAll();
  view_.SetCaption(UninstallationCaption(records_.Application.ApplicationName));
  const bool uninstall = services_.Ask.AskYesNo(UninstallQuestion(records_.Application.ApplicationName));
  view_.MakeOpaque();
  if (!uninstall) return Leave();
  flags_.InstallMode = false;
  ShowProgress();
}

void WizardFlow::Leave() {
  flags_.LeaveWithoutPrompt = true;
  services_.LeaveInstaller();
}

// The start planned the run; the window shows its progress and leaves once it ended.
void WizardFlow::RunPassive() {
  const String& product = records_.Application.ApplicationName;
  if (!flags_.InstallMode) view_.SetCaption(UninstallationCaption(product));
  view_.MakeOpaque();
  ShowProgress();
  flags_.LeaveWithoutPrompt = true;
  services_.LeaveInstaller();
}

void WizardFlow::ShowPage(Page page) {
  HideAll();
  view_.SetPageTexts(TextsOf(page, flags_.InstallMode, records_.Application.ApplicationName, records_.ErrorMessage,
                             flags_.RestartNeeded));
  for (const Placement& p : PagePlacements(page)) {
    view_.Place(p.Which, p.X);
    if (IsButton(p.Which)) view_.SetButtonVisible(p.Which, true);
  }
  view_.SetDefaultButton(DefaultButtonOf(page));
}

// Once the page's controls are enabled: a disabled control takes no focus.
void WizardFlow::FocusFirst(Page page) {
  if (const std::optional<Control> focus = FirstFocusOf(page)) view_.FocusOn(*focus);
}

void WizardFlow::ShowWelcome() {
  ShowPage(Page::Welcome);
  if (!scopeOpen_) return;
  for (const Placement& p : ScopeChoicePlacements()) view_.Place(p.Which, p.X);
}

void WizardFlow::ShowLicence() {
  ShowPage(Page::Licence);
  view_.SetEnabled(Control::LicenceBox, true);
  view_.SetEnabled(Control::AgreementBox, true);
  view_.SetAgreementTicked(false);
  FocusFirst(Page::Licence);
}

void WizardFlow::ShowLocation() {
  openedLocation_ = view_.LocationText();
  ShowPage(Page::Location);
  view_.SetEnabled(Control::BrowseButton, !locationFixed_);
  LocationChanged();
}

void WizardFlow::ShowProgress() {
  if (running_) return;
  ShowPage(Page::Progress);
  view_.SetEnabled(Control::CancelButton, true);
  cancellable_ = true;
  for (const Control c : kNavigationButtons) view_.SetEnabled(c, false);
  FocusFirst(Page::Progress);
  StartRun();
}

void WizardFlow::StartRun() {
  const Raised running(running_);
  ProgressPage page(view_, *this);
  runLocation_ = view_.LocationText();
  services_.RunSetup(flags_.InstallMode, runLocation_, page);
}

// Placed after the page's focus was given, so the focus stays on Close, which Enter presses.
void WizardFlow::ShowComplete() {
  ShowPage(Page::Complete);
  offeredProgram_ = OfferedProgram(records_, flags_, runLocation_);
  if (!offeredProgram_) return;
  for (const Placement& p : StartOfferPlacements()) view_.Place(p.Which, p.X);
  view_.OfferStart(StartCaption(records_.Application.ApplicationName));
}

void WizardFlow::ShowFailed() { ShowUnsuccessful(Page::Failed); }

void WizardFlow::ShowUnsuccessful(Page page) {
  view_.SetTaskbarProgress(1);
  flags_.LeaveWithoutPrompt = true;
  ShowPage(page);
}

void WizardFlow::RunFinished(bool success) {
  if (success) return ShowComplete();
  ShowUnsuccessful(flags_.Exit == ExitCode::UserCancelled ? Page::Cancelled : Page::Failed);
}

void WizardFlow::DisableCancel() {
  cancellable_ = false;
  view_.SetEnabled(Control::CancelButton, false);
}

// Asked once at a time, from the handler of the event that the run's wait dispatched: the run stays where it
// is until the answer, and a yes stops it at its next step. The passive page has nobody to ask.
void WizardFlow::OfferCancel() {
  if (!running_ || !cancellable_ || asking_) return;
  if (!flags_.Passive) {
    const Raised asking(asking_);
    if (!services_.Ask.AskYesNo(
            Text(flags_.InstallMode ? TextId::CancelInstallQuestion : TextId::CancelUninstallQuestion)))
      return;
  }
  flags_.CancelRequested = true;
  DisableCancel();
}

void WizardFlow::InstallSoftware() {
  if (running_ || HandedOver()) return;
  records_.HasLicence ? ShowLicence() : ShowProgress();
}

void WizardFlow::InstallOptions() {
  if (!running_ && !HandedOver()) ShowLocation();
}

// All users chosen without administrator rights: the installer starts again elevated, before the user
// makes choices that this process could not carry over.
bool WizardFlow::HandedOver() {
  if (!scopeOpen_ || !elevationNeeded_) return false;
  flags_.LeaveWithoutPrompt = true;
  services_.Scope->HandOver();
  return true;
}

// The close box, Escape and Alt+F4 arrive here too; during a run they never leave, whose end they would pull
// away, but offer to cancel it, as Cancel does. The passive page closes itself once its run has ended.
void WizardFlow::CloseRequested() {
  if (!running_) return CloseWizard();
  if (!flags_.Passive) OfferCancel();
}

void WizardFlow::CloseFinished() {
  if (!running_) CloseWizard();
}

// However the complete page is closed, the application starts when its box is ticked; a run's end leaves
// without a question.
void WizardFlow::CloseWizard() {
  if (offeredProgram_ && view_.StartTicked() && services_.StartProgram) services_.StartProgram(*offeredProgram_);
  services_.LeaveInstaller();
}

void WizardFlow::Cancel() { OfferCancel(); }

void WizardFlow::Proceed() {
  if (running_) return;
  if (view_.AgreementTicked()) return ShowProgress();
  if (services_.Ask.AskYesNo(Text(TextId::RefusedAgreement))) services_.LeaveInstaller();
}

void WizardFlow::Browse() {
  if (running_) return;
  String folder = view_.LocationText();
  if (services_.Ask.ChooseFolder(Text(TextId::BrowseTitle), folder)) view_.SetLocationText(folder);
}

void WizardFlow::Apply() {
  if (!running_) ShowWelcome();
}

void WizardFlow::Back() {
  if (running_) return;
  if (view_.LocationText() != openedLocation_) view_.SetLocationText(openedLocation_);
  ShowWelcome();
}

// The proposed location follows the scope; a location the user typed or browsed to stays.
void WizardFlow::ScopePicked(InstallScope scope) {
  if (running_ || !scopeOpen_) return;
  const ScopePlaces places = services_.Scope->Choose(scope);
  services_.Protected = places.Protected;
  elevationNeeded_ = places.NeedsElevation;
  if (view_.LocationText() == proposedLocation_) view_.SetLocationText(places.ProposedLocation);
  proposedLocation_ = places.ProposedLocation;
  view_.ShowScope(scope, elevationNeeded_);
}

void WizardFlow::LocationChanged() {
  view_.SetEnabled(Control::LocationBox, !locationFixed_);
  const LocationView location =
      DescribeInstallLocation(view_.LocationText(), records_.AppicationSize, services_.Drives, services_.Protected);
  view_.ShowLocation(location);
  view_.SetEnabled(Control::ApplyButton, location.Favourable);
}

}  // namespace zi
