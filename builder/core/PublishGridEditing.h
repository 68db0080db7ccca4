// PublishGridEditing.h — which row of the publish-details grid is chosen and which one is edited in place.
#pragma once

#include <optional>

#include "builder/core/BuilderWindow.h"

namespace zi {

// The grid as the editing decisions drive it.
class PublishGridHost {
 public:
  virtual ~PublishGridHost() = default;
  virtual String ValueOf(size_t row) const = 0;
  // Lays the row's editor over its value: a text box holding text (caret at its end), or the pick list.
  virtual void OpenEditor(size_t row, PublishRowStyle style, const String& text) = 0;
  // Takes the editor away and gives the focus back to the grid.
  virtual void CloseEditor() = 0;
  // Puts back the value a row had when its edit began.
  virtual void Restore(size_t row, const String& value) = 0;
};

enum class GridKey { F2, Enter, Escape };

// A row is edited only after it was chosen: F2, Enter, a second click or a typed character start the edit of
// the chosen row, and nothing typed ever reaches another row. Enter or leaving the editor keeps the edit;
// Escape puts the value back.
class PublishGridEditing {
 public:
  explicit PublishGridEditing(PublishGridHost& host) : host_(host) {}

  // The chosen row moved (arrow keys, or the first click on a row); an edit in progress is kept.
  void Selected(std::optional<size_t> row);
  // A click on a row, before the grid moves its selection; ClickDone after it has.
  void Clicked(size_t row);
  void ClickDone();
  // A key pressed in the grid or in its editor; false when the key is not the grid's (Escape with no edit).
  bool Key(GridKey key);
  // A printable character typed into the grid: the chosen row's edit starts with it.
  void Typed(char16_t character);
  // The editor lost the focus to another control.
  void EditorLeft();

  std::optional<size_t> SelectedRow() const { return selected_; }
  std::optional<size_t> EditedRow() const { return edited_; }

 private:
  void Begin(const String& text);
  void Finish(bool keep);

  PublishGridHost& host_;
  std::optional<size_t> selected_, edited_;
  String original_;
  bool secondClick_ = false;
};

}  // namespace zi
