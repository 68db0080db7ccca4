// DetailsPage.h — the application details page: three typed boxes, four file names with Browse and Clear,
// and the lists of the install scope, the main program and the installer language.
#pragma once

#include <map>
#include <optional>

#include "builder/core/BuilderWindow.h"
#include "builder/win/window/ProjectPages.h"

namespace zi {

class DetailsPage {
 public:
  static constexpr int kFirstId = 500;
  static constexpr int kScopeId = kFirstId + 40;
  static constexpr int kMainProgramId = kFirstId + 41;
  static constexpr int kLanguageId = kFirstId + 42;

  void Create(ProjectPages& pages);
  void Show(DetailBox box, const String& text);
  void ShowScope(std::optional<size_t> choice);
  void ShowMainProgramChoices(const StringList& choices);
  void ShowMainProgram(std::optional<size_t> choice);
  void ShowLanguage(std::optional<size_t> choice);
  bool OnCommand(int id, int notification, BuilderWindow& window);

 private:
  static HWND CreateListRow(ProjectPages& pages, int top, const ProjectField& value, int id);

  std::map<DetailBox, HWND> boxes_;
  HWND scope_ = nullptr;
  HWND mainProgram_ = nullptr;
  HWND language_ = nullptr;
  bool showing_ = false;  // text set by the window, not typed
};

}  // namespace zi
