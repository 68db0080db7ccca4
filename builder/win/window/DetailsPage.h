// DetailsPage.h — the application details page: three typed boxes, four file names with Browse and Clear,
// and the install scope's list.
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

  void Create(ProjectPages& pages);
  void Show(DetailBox box, const String& text);
  void ShowScope(std::optional<size_t> choice);
  bool OnCommand(int id, int notification, BuilderWindow& window);

 private:
  void CreateScopeRow(ProjectPages& pages, int top);

  std::map<DetailBox, HWND> boxes_;
  HWND scope_ = nullptr;
  bool showing_ = false;  // text set by the window, not typed
};

}  // namespace zi
