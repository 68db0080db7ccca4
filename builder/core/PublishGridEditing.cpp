// PublishGridEditing.cpp — the grid's choose-then-edit state machine.
#include "builder/core/PublishGridEditing.h"

namespace zi {

// Turns selection, click and key events into one in-place edit at a time, driving the grid through
// host_. Begin records the edited row and its old value; Finish closes the editor and, on cancel,
// puts that value back. An edit in progress is finished before the selection moves, so its outcome
// still belongs to the old row.
void PublishGridEditing::Selected(std::optional<size_t> row) {
  if (row == selected_) return;
  if (edited_) Finish(true);
  selected_ = row;
}

void PublishGridEditing::Clicked(size_t row) { secondClick_ = selected_ == row && !edited_; }

void PublishGridEditing::ClickDone() {
  if (!secondClick_) return;
  secondClick_ = false;
  if (selected_) Begin(host_.ValueOf(*selected_));
}

bool PublishGridEditing::Key(GridKey key) {
  if (edited_) {
    if (key != GridKey::F2) Finish(key == GridKey::Enter);
    return true;
  }
  if (key == GridKey::Escape || !selected_) return false;
  Begin(host_.ValueOf(*selected_));
  return true;
}

void PublishGridEditing::Typed(char16_t character) {
  if (edited_ || !selected_) return;
  Begin(String(1, character));
}

void PublishGridEditing::EditorLeft() {
  if (edited_) Finish(true);
}

void PublishGridEditing::Begin(const String& text) {
  const PublishRowStyle style = StyleOf(*selected_);
  if (style == PublishRowStyle::ReadOnly) return;
  edited_ = selected_;
  original_ = host_.ValueOf(*edited_);
  host_.OpenEditor(*edited_, style, style == PublishRowStyle::PickList ? original_ : text);
}

void PublishGridEditing::Finish(bool keep) {
  const size_t row = *edited_;
  // Cleared before CloseEditor, so an EditorLeft raised while the focus returns to the grid finds
  // no edit and cannot finish it twice.
  edited_.reset();
  host_.CloseEditor();
  if (!keep && host_.ValueOf(row) != original_) host_.Restore(row, original_);
}

}  // namespace zi
