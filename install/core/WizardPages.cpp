// WizardPages.cpp — placement tables and page texts; "\r" alone breaks a line on the pages.
#include "WizardPages.h"

namespace zi {

// Holds the layout and wording of the wizard's pages as fixed data. PagePlacements gives the
// controls of a page with a number each, and TextsOf gives its title and body, filled in with the
// product name or error text where the page needs them. Neither keeps any state, so a page can be
// asked for in any order and as often as needed.
const std::vector<Control>& HiddenByHideAll() {
  // Built on the first call and then shared, so the returned reference stays valid while the
  // program runs. A control newly placed on a page belongs here too, unless it is part of the
  // frame.
  static const std::vector<Control> controls = {
      Control::Button1,      Control::Button2, Control::Button3,   Control::Button4,   Control::Button5,
      Control::ProgressBar1, Control::Label3,  Control::RichEdit1, Control::CheckBox1, Control::Button7,
      Control::Edit2,        Control::Button8, Control::Label4,    Control::Label5,    Control::Label6,
      Control::Button9,      Control::Label7};
  return controls;
}

// Shares no control with HiddenByHideAll. Between them the two lists cover every control that
// PagePlacements places, which is worth keeping true when a page changes.
const std::vector<Control>& PageFrame() {
  static const std::vector<Control> controls = {Control::Image1, Control::Image2, Control::Label1, Control::Label2};
  return controls;
}

std::vector<Placement> PagePlacements(Page page) {
  switch (page) {
    case Page::Welcome:
      return {{Control::Button1, 250}, {Control::Button2, 265}, {Control::Button3, 265}};
    case Page::Licence:
      return {{Control::RichEdit1, 104}, {Control::CheckBox1, 104}, {Control::Button7, 462}};
    case Page::Location:
      return {{Control::Edit2, 112},  {Control::Button8, 439}, {Control::Label4, 112}, {Control::Label5, 256},
              {Control::Label6, 304}, {Control::Button9, 280}, {Control::Label7, 113}};
    case Page::Progress:
      // The one page that places the four frame controls along with its own; the other pages list
      // only what is theirs.
      return {{Control::Image1, 0},         {Control::Image2, 256},  {Control::Label2, 57}, {Control::Label1, 0},
              {Control::ProgressBar1, 128}, {Control::Button5, 463}, {Control::Label3, 128}};
    // Both closing pages show just Button4. They leave the switch for the return below it, which
    // also gives the function a result on every path.
    case Page::Complete:
    case Page::Failed:
      break;
  }
  return {{Control::Button4, 260}};
}

// The list is written by hand: a button added to Control counts as no button until it has a case
// here.
bool IsButton(Control c) {
  switch (c) {
    case Control::Button1:
    case Control::Button2:
    case Control::Button3:
    case Control::Button4:
    case Control::Button5:
    case Control::Button7:
    case Control::Button8:
    case Control::Button9:
      return true;
    default:
      return false;
  }
}

namespace {

PageTexts ProgressTexts(bool install, const String& name) {
  if (install) {
    // The name goes in twice. The second time a single "\r" stands before "for", so that the name
    // falls on a line of its own, while "\r\r" leaves an empty line between paragraphs.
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

PageTexts CompleteTexts(bool install, const String& name, const String& error) {
  const String tail =
      install ? u"To exit the installer, click on close.\r" : u"To exit the uninstaller, click on close.\r";
  const String head = install ? u"The installation is now complete for " : u"The uninstallation is now complete for ";
  // A completed run can still carry an error text, shown between the two sentences. When it is
  // empty, the two pairs of "\r" meet and leave three empty lines there.
  return {install ? u"Install Complete" : u"Uninstall Complete", head + name + u".\r\r" + error + u"\r\r" + tail};
}

// The error follows a label here, so a caller with no message would show the label with nothing
// after it.
PageTexts FailedTexts(bool install, const String& error) {
  const String head = install ? u"The installation was unsuccessful.\r\r" : u"The uninstallation was unsuccessful.\r\r";
  const String tail =
      install ? u"To exit the installer, click on close.\r" : u"To exit the uninstaller, click on close.\r";
  return {install ? u"Install Failed" : u"UnInstall Failed", head + u"Error Message : " + error + u"\r\r" + tail};
}

}  // namespace

// install changes only the progress, complete and failed pages; the other three are worded for an
// install alone. error is used by the complete and failed pages, name by the welcome, progress and
// complete pages.
PageTexts TextsOf(Page page, bool install, const String& name, const String& error) {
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
      return CompleteTexts(install, name, error);
    // Handled after the switch, so every path returns a text.
    case Page::Failed:
      break;
  }
  return FailedTexts(install, error);
}

}  // namespace zi
