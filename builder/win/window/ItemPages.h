// ItemPages.h — the desktop-icon, program-group and file-association pages, shown as the editors say.
#pragma once

#include <array>
#include <vector>

#include "builder/core/BuilderWindow.h"
#include "builder/win/window/ProjectPages.h"
#include "common/win/GdiObjects.h"

namespace zi {

class ItemPages : public ItemEditorView {
 public:
  static constexpr int kFirstId = 800;
  static constexpr int kEditThisItem = 890, kDeleteThisItem = 891;
  // Each page's controls: its inputs in the editor's input order, then the total, the button and the list.
  static constexpr int InputId(ItemList list, int input) { return kFirstId + static_cast<int>(list) * 10 + input; }
  static constexpr int TotalId(ItemList list) { return InputId(list, 7); }
  static constexpr int ButtonId(ItemList list) { return InputId(list, 8); }
  static constexpr int ListId(ItemList list) { return InputId(list, 9); }

  void Create(ProjectPages& pages);

  void ShowRows(ItemList list, const std::vector<StringList>& rows) override;
  void ShowTotal(ItemList list, const String& text) override;
  void ShowMode(ItemList list, EditorMode mode) override;
  void ShowInputText(ItemList list, int input, const String& text) override;
  void ShowSelection(ItemList list, int input, std::optional<int> entry) override;
  void ShowChoices(ItemList list, int input, const StringList& choices) override;

  bool OnCommand(int id, int notification, ItemEditors& editors);
  bool OnNotify(const NMHDR& header, ItemEditors& editors);
  // The Add or Update button of a page, which Enter presses there; null on other pages.
  HWND ButtonOf(int page) const;
  // The item menu over a list; true when the right-click was on one of the three lists.
  bool OnContextMenu(HWND control, int x, int y);

 private:
  struct Page {
    std::vector<HWND> Inputs;
    HWND Button = nullptr;
    HWND List = nullptr;
    HWND Total = nullptr;
  };

  Page& Of(ItemList list) { return pages_[static_cast<size_t>(list)]; }
  void SetInputText(HWND input, const String& text);
  void InputChanged(ItemEditor& editor, size_t page, size_t index, int notification);

  std::array<Page, 3> pages_;
  ScaledLayout* layout_ = nullptr;
  bool showing_ = false;  // text set by the window, not typed
};

}  // namespace zi
