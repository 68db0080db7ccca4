// WizardPages.cpp — placement tables and page texts; "\r" alone breaks a line on the pages.
#include "install/core/wizard/WizardPages.h"

#include "install/core/start/InstallScriptReader.h"

namespace zi {

const std::vector<Control>& HiddenByHideAll() {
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

std::vector<Placement> PagePlacements(Page page) {
  switch (page) {
    case Page::Welcome:
      return {{Control::InstallButton, 250}, {Control::OptionsButton, 265}, {Control::ExitButton, 265}};
    case Page::Licence:
      return {{Control::LicenceBox, 104}, {Control::AgreementBox, 104}, {Control::ProceedButton, 462}};
    case Page::Location:
      return {{Control::LocationBox, 112}, {Control::BrowseButton, 439}, {Control::CaptionsLabel, 112},
              {Control::ColonsLabel, 256}, {Control::FiguresLabel, 304}, {Control::ApplyButton, 280},
              {Control::BackButton, 365},  {Control::VerdictLabel, 113}};
    case Page::Progress:
      return {{Control::SidePicture, 0},  {Control::LogoPicture, 256}, {Control::TextLabel, 57},
              {Control::TitleLabel, 0},   {Control::ProgressBar, 128}, {Control::CancelButton, 463},
              {Control::StatusLabel, 128}};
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

String StartCaption(const String& applicationName) {
  String caption = u"&Start ";
  for (const char16_t c : applicationName) {
    if (c == u'&') caption += u'&';
    caption += c;
  }
  return caption;
}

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

PageTexts ProgressTexts(bool install, const String& name) {
  if (install) {
    return {u"Installing Software",
            u"The installer is now installing and configuring the software for " + name +
                u" to your computer system. This process could take a number of minutes to complete.\r\rThe "
                u"installer will inform you once the installation \r for " +
                name + u" is complete"};
  }
  return {u"Uninstalling Software",
          u"The uninstaller is now uninstalling and removing the software for " + name +
              u" from your computer system. This process could take a number of minutes to complete.\r\rThe "
              u"uninstaller will inform you once the uninstallation \r for " +
              name + u" is complete"};
}

// Only a run that succeeded ends here, so whatever the message held before the run (the uninstaller's
// bundle carries no archive, which the script's reader calls missing support files) is not its outcome.
PageTexts CompleteTexts(bool install, const String& name, bool restartNeeded) {
  const String tail =
      install ? u"To exit the installer, click on close.\r" : u"To exit the uninstaller, click on close.\r";
  const String head = install ? u"The installation is now complete for " : u"The uninstallation is now complete for ";
  const String restart = restartNeeded ? u"Some files were in use: restart Windows to finish.\r\r" : u"";
  return {install ? u"Install Complete" : u"Uninstall Complete",
          head + name + u".\r\r" + kNoErrorsMessage + u"\r\r" + restart + tail};
}

PageTexts FailedTexts(bool install, const String& error) {
  const String head = install ? u"The installation was unsuccessful.\r\r" : u"The uninstallation was unsuccessful.\r\r";
  const String tail =
      install ? u"To exit the installer, click on close.\r" : u"To exit the uninstaller, click on close.\r";
  return {install ? u"Install Failed" : u"UnInstall Failed", head + u"Error Message : " + error + u"\r\r" + tail};
}

// The run took back what it had done before the page shows.
PageTexts CancelledTexts(bool install, const String& name, const String& error) {
  const String head = install
                          ? u"The installation of " + name + u" was cancelled, and what it had done was undone.\r\r"
                          : u"The uninstallation of " + name + u" was cancelled: " + name + u" stays installed.\r\r";
  const String tail =
      install ? u"To exit the installer, click on close.\r" : u"To exit the uninstaller, click on close.\r";
  return {install ? u"Install Cancelled" : u"Uninstall Cancelled", head + error + u"\r\r" + tail};
}

}  // namespace

PageTexts TextsOf(Page page, bool install, const String& name, const String& error, bool restartNeeded) {
  switch (page) {
    case Page::Welcome:
      return {u"Welcome",
              u"Welcome to the installer. This application is designed to install and configure the software for " +
                  name +
                  u" on to your computer system.\r\rTo begin the installation now, click on install now. If you wish "
                  u"to change the installation options, click on custom install"};
    case Page::Licence:
      return {u"Licence Agreement",
              u"This licence agreement outlines the usage regarding the software. If you do not agree to the licence "
              u"agreement, you must not install this product.\r\r"};
    case Page::Location:
      return {u"Software Install Location",
              u"Please provide a folder on your hard disk for installation. You can either type the location in "
              u"yourself, or click the browse button to search for a folder.\r\r"};
    case Page::Progress:
      return ProgressTexts(install, name);
    case Page::Complete:
      return CompleteTexts(install, name, restartNeeded);
    case Page::Cancelled:
      return CancelledTexts(install, name, error);
    case Page::Failed:
      break;
  }
  return FailedTexts(install, error);
}

}  // namespace zi
