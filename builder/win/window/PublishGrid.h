// PublishGrid.h — the "Application Features" page: the fifteen publish details as a key/value grid.
#pragma once

#include "builder/core/BuilderWindow.h"
#include "builder/core/PublishGridEditing.h"
#include "builder/win/window/ProjectPages.h"

namespace zi {

// Keys are fixed; the chosen row's value is edited in a box laid over it (a pick list for Display Icon, nothing
// for the read-only Uninstall String), and every keystroke goes to the window at once.
class PublishGrid : private PublishGridHost {
 public:
  static constexpr int kGridId = 700, kEditId = 701, kPickId = 702;

  // Screen readers read each row as its key and value, and the editor by the key it edits.
  void Create(ProjectPages& pages, BuilderWindow& window);
  // The key column at least as wide as its longest key in the grid's font; again after a DPI change.
  void FitKeyColumn();
  void ShowValue(size_t row, const String& value);
  void ShowDisplayIconChoices(const StringList& choices);
  bool OnCommand(int id, int notification, BuilderWindow& window);
  bool OnNotify(const NMHDR& header);

 private:
  static LRESULT CALLBACK GridProc(HWND grid, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
  static LRESULT CALLBACK EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
  LRESULT OnGridMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnEditorMessage(HWND editor, UINT message, WPARAM wParam, LPARAM lParam);

  String ValueOf(size_t row) const override { return values_.at(row); }
  void OpenEditor(size_t row, PublishRowStyle style, const String& text) override;
  void CloseEditor() override;
  void Restore(size_t row, const String& value) override;
  void PlaceEditor(size_t row);
  std::optional<size_t> SelectedRow() const;
  void DescribeForScreenReaders(HWND heading);
  String EditedKey() const;

  BuilderWindow* window_ = nullptr;
  const ScaledLayout* layout_ = nullptr;
  HWND grid_ = nullptr;
  HWND edit_ = nullptr;
  HWND pick_ = nullptr;
  PublishGridEditing editing_{*this};
  StringList values_ = StringList(kPublishDetailCount);
  bool showing_ = false;
};

}  // namespace zi
