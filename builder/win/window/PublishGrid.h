// PublishGrid.h — the "Application Features" page: the fifteen publish details as a key/value grid.
#pragma once

#include <optional>

#include "builder/core/BuilderWindow.h"
#include "builder/win/window/ProjectPages.h"

namespace zi {

// Keys are fixed; a value cell is edited in a box laid over it (a pick list for Display Icon, nothing for the
// read-only Uninstall String), and every keystroke goes to the window at once.
class PublishGrid {
 public:
  static constexpr int kGridId = 700, kEditId = 701, kPickId = 702;

  void Create(ProjectPages& pages);
  void ShowValue(size_t row, const String& value);
  void ShowDisplayIconChoices(const StringList& choices);
  bool OnCommand(int id, int notification, BuilderWindow& window);
  bool OnNotify(const NMHDR& header);

 private:
  void Edit(size_t row);
  RECT ValueCell(size_t row) const;

  HWND grid_ = nullptr;
  HWND edit_ = nullptr;
  HWND pick_ = nullptr;
  std::optional<size_t> row_;
  StringList values_ = StringList(kPublishDetailCount);
  bool showing_ = false;
};

}  // namespace zi
