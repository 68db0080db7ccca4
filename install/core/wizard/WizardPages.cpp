// WizardPages.cpp — placement tables and page texts in the current language; "\r" alone breaks a line on the pages.
#include "install/core/wizard/WizardPages.h"

#include "install/core/texts/InstallerTexts.h"

namespace zi {

// Together with PageFrame this list names each value of Control exactly once: 21 here and 4 there.
// A new control belongs in one of the two, otherwise neither list moves it.
const std::vector<Control>& HiddenByHideAll() {
  // Built on the first call and kept until the process ends, so callers may hold on to the
  // reference.
  static const std::vector<Control> controls = {
      Control::InstallButton, Control::OptionsButton, Control::ExitButton,    Control::CloseButton,
      Control::CancelButton,  Control::ProgressBar,   Control::StatusLabel,   Control::LicenceBox,
      Control::AgreementBox,  Control::ProceedButton, Control::LocationBox,   Control::BrowseButton,
      Control::CaptionsLabel, Control::ColonsLabel,   Control::FiguresLabel,  Control::ApplyButton,
      Control::BackButton,    Control::VerdictLabel,  Control::AllUsersRadio, Control::CurrentUserRadio,
      Control::StartBox};
  return controls;
}

const std::vector<Control>& PageFrame() {
  static const std::vector<Control> controls = {Control::SidePicture, Control::LogoPicture, Control::TitleLabel,
                                                Control::TextLabel};
  return controls;
}

// Lists only what a page brings into view and says nothing of the rest, so controls left from an
// earlier page have to be moved off separately, which is what the hide lists are for.
std::vector<Placement> PagePlacements(Page page) {
  switch (page) {
    case Page::Welcome:
      // A Placement holds only the horizontal position, so two controls may share one X, as the
      // options and exit buttons do at 265.
      return {{Control::InstallButton, 250}, {Control::OptionsButton, 265}, {Control::ExitButton, 265}};
    case Page::Licence:
      return {{Control::LicenceBox, 104}, {Control::AgreementBox, 104}, {Control::ProceedButton, 462}};
    case Page::Location:
      return {{Control::LocationBox, 112}, {Control::BrowseButton, 439}, {Control::CaptionsLabel, 112},
              {Control::ColonsLabel, 256}, {Control::FiguresLabel, 304}, {Control::ApplyButton, 280},
              {Control::BackButton, 365},  {Control::VerdictLabel, 113}};
    // The one page that also places the four PageFrame controls; the others leave them out of
    // their lists.
    case Page::Progress:
      return {{Control::SidePicture, 0},  {Control::LogoPicture, 256}, {Control::TextLabel, 57},
              {Control::TitleLabel, 0},   {Control::ProgressBar, 128}, {Control::CancelButton, 463},
              {Control::StatusLabel, 128}};
    // The three ending pages share the single Close button. They are named instead of caught by a
    // default, so a compiler that warns about unhandled enum values points here when a Page is
    // added.
    case Page::Complete:
    case Page::Failed:
    case Page::Cancelled:
      break;
  }
  return {{Control::CloseButton, 260}};
}

std::vector<Placement> ScopeChoicePlacements() {
  return {{Control::AllUsersRadio, 410}, {Control::CurrentUserRadio, 410}};
}

std::vector<Placement> StartOfferPlacements() { return {{Control::StartBox, 260}}; }

String InstallationCaption(const String& applicationName) {
  return Text(TextId::InstallationCaption, {applicationName});
}

String UninstallationCaption(const String& applicationName) {
  return Text(TextId::UninstallationCaption, {applicationName});
}

String StartCaption(const String& applicationName) {
  // In a control's caption a single "&" marks the access key and is not drawn, while "&&" draws
  // one. The name "Salt & Pepper" therefore goes into the text as "Salt && Pepper".
  String name;
  for (const char16_t c : applicationName) {
    if (c == u'&') name += u'&';
    name += c;
  }
  return Text(TextId::StartCaption, {name});
}

String UninstallQuestion(const String& name) { return Text(TextId::UninstallQuestion, {name}); }

// A control missing from the cases counts as no button, so a new button has to be added here by
// hand.
bool IsButton(Control c) {
  switch (c) {
    case Control::InstallButton:
    case Control::OptionsButton:
    case Control::ExitButton:
    case Control::CloseButton:
    case Control::CancelButton:
    case Control::ProceedButton:
    case Control::BrowseButton:
    case Control::ApplyButton:
    case Control::BackButton:
      return true;
    default:
      return false;
  }
}

std::optional<Control> DefaultButtonOf(Page page) {
  switch (page) {
    case Page::Welcome:
      return Control::InstallButton;
    case Page::Licence:
      return Control::ProceedButton;
    case Page::Location:
      return Control::ApplyButton;
    case Page::Progress:
      return std::nullopt;
    case Page::Complete:
    case Page::Failed:
    case Page::Cancelled:
      break;
  }
  return Control::CloseButton;
}

// An empty result leaves the focus to the tab order.
std::optional<Control> FirstFocusOf(Page page) {
  switch (page) {
    case Page::Licence:
      return Control::AgreementBox;
    case Page::Progress:
      return Control::CancelButton;
    default:
      return std::nullopt;
  }
}

namespace {

using enum TextId;

String ExitLine(bool install) { return Text(install ? ExitInstaller : ExitUninstaller) + u"\r"; }

PageTexts ProgressTexts(bool install, const String& name) {
  if (install) return {Text(InstallingTitle), Text(InstallingText, {name})};
  return {Text(UninstallingTitle), Text(UninstallingText, {name})};
}

// Only a run that succeeded ends here, so whatever the message held before the run (the uninstaller's
// bundle carries no archive, which the script's reader calls missing support files) is not its outcome.
PageTexts CompleteTexts(bool install, const String& name, bool restartNeeded) {
  const String head = Text(install ? InstallCompleteText : UninstallCompleteText, {name});
  // The restart line brings its own blank line along, so without a restart the page shows no gap
  // between the "no errors" line and the exit line.
  const String restart = restartNeeded ? Text(RestartToFinish) + u"\r\r" : u"";
  return {Text(install ? InstallCompleteTitle : UninstallCompleteTitle),
          head + u"\r\r" + Text(NoErrors) + u"\r\r" + restart + ExitLine(install)};
}

// Unlike the cancelled page, this one sets the error into a sentence of its own through
// ErrorMessageLine and does not mention the application's name.
PageTexts FailedTexts(bool install, const String& error) {
  const String head = Text(install ? InstallUnsuccessful : UninstallUnsuccessful) + u"\r\r";
  return {Text(install ? InstallFailedTitle : UninstallFailedTitle),
          head + Text(ErrorMessageLine, {error}) + u"\r\r" + ExitLine(install)};
}

// The run took back what it had done before the page shows.
PageTexts CancelledTexts(bool install, const String& name, const String& error) {
  const String head = Text(install ? InstallCancelledText : UninstallCancelledText, {name}) + u"\r\r";
  return {Text(install ? InstallCancelledTitle : UninstallCancelledTitle), head + error + u"\r\r" + ExitLine(install)};
}

}  // namespace

// The error reaches only the failed and cancelled pages, and restartNeeded only the complete page;
// elsewhere callers' values are ignored.
PageTexts TextsOf(Page page, bool install, const String& name, const String& error, bool restartNeeded) {
  switch (page) {
    case Page::Welcome:
      // The bare text names work here because the using enum in the unnamed namespace is visible
      // in the enclosing one as well.
      return {Text(WelcomeTitle), Text(WelcomeText, {name})};
    case Page::Licence:
      return {Text(LicenceTitle), Text(LicenceText)};
    case Page::Location:
      return {Text(LocationTitle), Text(LocationText)};
    case Page::Progress:
      return ProgressTexts(install, name);
    case Page::Complete:
      return CompleteTexts(install, name, restartNeeded);
    case Page::Cancelled:
      return CancelledTexts(install, name, error);
    // Failed leaves the switch for the return below it, so a value outside the enum would also end
    // as a failure and not as a success.
    case Page::Failed:
      break;
  }
  return FailedTexts(install, error);
}

}  // namespace zi
