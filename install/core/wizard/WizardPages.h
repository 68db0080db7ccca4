// WizardPages.h — the installer window's controls, where each page puts them, and the pages' texts.
#pragma once

#include <optional>
#include <vector>

#include "common/core/Text.h"

namespace zi {

enum class Control {
  SidePicture,
  LogoPicture,
  TitleLabel,
  TextLabel,
  StatusLabel,    // the run's progress text
  CaptionsLabel,  // the location page's four captions, their colons, figures and verdict
  ColonsLabel,
  FiguresLabel,
  VerdictLabel,
  InstallButton,
  OptionsButton,
  ExitButton,
  CloseButton,
  CancelButton,
  ProceedButton,
  BrowseButton,
  ApplyButton,
  BackButton,  // the location page's way back to the welcome page, keeping the location it opened with
  ProgressBar,
  LicenceBox,
  AgreementBox,
  LocationBox,
  AllUsersRadio,  // the welcome page's choice of scope, where the project leaves it to the user
  CurrentUserRadio,
  StartBox  // the complete page's offer to start the application, where the project names its main program
};

inline constexpr int kHiddenX = -9999;

enum class Page { Welcome, Licence, Location, Progress, Complete, Failed, Cancelled };

struct Placement {
  Control Which;
  int X;
};

// What HideAll moves off the window (every control but the pictures and the two big labels);
// MegaHideAll moves those too.
const std::vector<Control>& HiddenByHideAll();
const std::vector<Control>& PageFrame();  // the two pictures, the title and the text
std::vector<Placement> PagePlacements(Page page);
// The welcome page's choice of scope, placed where the user may choose it.
std::vector<Placement> ScopeChoicePlacements();
// The complete page's offer to start the application, placed where an install offers it.
std::vector<Placement> StartOfferPlacements();
bool IsButton(Control control);
// The button that Enter presses on a page; none on the progress page, where Enter must not cancel the run.
std::optional<Control> DefaultButtonOf(Page page);
// The control a page opens with the focus on, where it is not the first in tab order: the licence page's
// check box rather than the text above it, and the progress page's Cancel.
std::optional<Control> FirstFocusOf(Page page);

struct PageTexts {
  String Title;  // TitleLabel
  String Text;   // TextLabel
};

// Install or uninstall wording follows the mode at the moment the page is built. Only the failed
// and the cancelled page show errorMessage; the complete page says that no errors were found, and for a run that
// left files in use for the restart, that the restart finishes it.
PageTexts TextsOf(Page page, bool installMode, const String& applicationName, const String& errorMessage,
                  bool restartNeeded);

String InstallationCaption(const String& applicationName);
String UninstallationCaption(const String& applicationName);
// "&Start <application name>": the name's own "&" shows as itself.
String StartCaption(const String& applicationName);
String UninstallQuestion(const String& name);

}  // namespace zi
