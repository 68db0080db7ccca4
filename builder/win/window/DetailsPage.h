// DetailsPage.h — the application details page: three typed boxes, four file names with Browse and Clear.
#pragma once

#include <map>

#include "builder/core/BuilderWindow.h"
#include "builder/win/window/ProjectPages.h"

namespace zi {

class DetailsPage {
 public:
  static constexpr int kFirstId = 500;

  void Create(ProjectPages& pages);
  void Show(DetailBox box, const String& text);
  bool OnCommand(int id, int notification, BuilderWindow& window);

 private:
  std::map<DetailBox, HWND> boxes_;
  bool showing_ = false;  // text set by the window, not typed
};

}  // namespace zi
