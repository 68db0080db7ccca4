// ItemEditors.cpp — adding, updating, editing and deleting items, and showing each list.
#include "builder/core/ItemEditors.h"

#include <string>

#include "builder/core/SortUnique.h"

namespace zi {

// A slot list seen as rows of field values, in the editor's input order.
class SlotTable {
 public:
  virtual ~SlotTable() = default;
  // Read and Write use the same value order, so what Read returns can be written back unchanged.
  virtual StringList Read(int slot) const = 0;
  virtual void Write(int slot, const StringList& values) = 0;
  virtual void Empty(int slot) = 0;
  // The slot numbers in use; their positions in this result are the row numbers the editor shows.
  virtual std::vector<int> Occupied() const = 0;
  virtual std::optional<int> FirstEmpty() const = 0;
};

namespace {

template <class Slot, size_t N>
class SlotTableOf final : public SlotTable {
 public:
  // The table keeps a reference to the slots, not a copy, so the slot array must outlive it. The
  // order of the fields decides which input each one belongs to.
  SlotTableOf(SlotArray<Slot>& slots, std::array<String Slot::*, N> fields) : slots_(slots), fields_(fields) {}
  StringList Read(int slot) const override {
    StringList values;
    for (const auto field : fields_) values.push_back(slots_.at(static_cast<size_t>(slot)).*field);
    return values;
  }
  void Write(int slot, const StringList& values) override {
    for (size_t i = 0; i < N; ++i) slots_.at(static_cast<size_t>(slot)).*fields_[i] = values.at(i);
  }
  void Empty(int slot) override { EmptySlot(slots_, slot); }
  std::vector<int> Occupied() const override { return OccupiedSlots(slots_); }
  std::optional<int> FirstEmpty() const override { return FirstEmptySlot(slots_); }

 private:
  SlotArray<Slot>& slots_;
  std::array<String Slot::*, N> fields_;
};

// TextBox and GroupName are judged by their text, the three file kinds by the entry selected in a
// list of archive files. GroupName has choices as well, but its value is still the text.
enum class InputKind { TextBox, GroupName, AllFiles, ExeFiles, IconFiles };

// A position in Inputs is the input number used throughout the editor; Columns and QuotedInput
// refer to inputs by that number. QuotedInput is the value quoted in the delete question.
struct ListLayout {
  std::vector<InputKind> Inputs;
  std::vector<int> Columns;  // the input shown in each column of a row
  const char16_t* TotalPrefix;
  const char16_t* DeleteQuestion;
  int QuotedInput;
};

// The list's value is the index, so the layouts must stand in the order of ItemList. Columns may
// differ from input order: a program group is entered as title, path and group name but shown with
// its group name first.
const ListLayout& LayoutOf(ItemList list) {
  static const std::array<ListLayout, 3> layouts = {
      ListLayout{{InputKind::TextBox, InputKind::AllFiles},
                 {DesktopIconInput::Title, DesktopIconInput::Path},
                 u"Total Desktop Icons : ",
                 u"Do you wish to remove the desktop icon ",
                 DesktopIconInput::Title},
      ListLayout{{InputKind::TextBox, InputKind::AllFiles, InputKind::GroupName},
                 {ProgramGroupInput::GroupName, ProgramGroupInput::Title, ProgramGroupInput::Path},
                 u"Total Program Groups : ",
                 u"Do you wish to remove the program group ",
                 ProgramGroupInput::Title},
      ListLayout{{InputKind::TextBox, InputKind::TextBox, InputKind::IconFiles, InputKind::ExeFiles},
                 {AssociationInput::Ext, AssociationInput::Desc, AssociationInput::IconFile, AssociationInput::ExeFile},
                 u"Total Associations : ",
                 u"Do you wish to remove the association ",
                 AssociationInput::Ext}};
  return layouts[static_cast<size_t>(list)];
}

// The members named for each list must follow the order of that list's Inputs in LayoutOf, or
// values would land in the wrong fields. Associations are built after the switch, so that every
// path returns a table.
std::unique_ptr<SlotTable> TableOf(ItemList list, SlotLists& items) {
  switch (list) {
    case ItemList::DesktopIcons:
      return std::make_unique<SlotTableOf<DesktopIcon, 2>>(items.DesktopIcons,
                                                           std::array{&DesktopIcon::Title, &DesktopIcon::Path});
    case ItemList::ProgramGroups:
      return std::make_unique<SlotTableOf<ProgramGroup, 3>>(
          items.ProgramGroups, std::array{&ProgramGroup::Title, &ProgramGroup::Path, &ProgramGroup::GroupName});
    case ItemList::Associations:
      break;
  }
  return std::make_unique<SlotTableOf<Association, 4>>(
      items.Associations,
      std::array{&Association::Ext, &Association::Desc, &Association::IconFile, &Association::ExeFile});
}

bool IsFileList(InputKind kind) { return kind != InputKind::TextBox && kind != InputKind::GroupName; }

const StringList& FilesFor(InputKind kind, const ArchiveChoices& choices) {
  if (kind == InputKind::ExeFiles) return choices.ExeNames;
  if (kind == InputKind::IconFiles) return choices.IconNames;
  return choices.AllNames;
}

}  // namespace

const char16_t* ButtonCaption(EditorMode mode) { return mode == EditorMode::Add ? u"Add" : u"Update"; }

// The slot table refers straight into the session's project, so edits reach it without being
// copied back, and that project's item lists must stay in place while the editor lives.
ItemEditor::ItemEditor(ItemList list, ProjectSession& session, ItemEditorView& view, Prompts& prompts)
    : list_(list),
      session_(session),
      view_(view),
      prompts_(prompts),
      slots_(TableOf(list, session.Project().Items)),
      inputs_(LayoutOf(list).Inputs.size()) {}

// The destructor and the move constructor are defined here because SlotTable is a complete type
// only in this file.
ItemEditor::~ItemEditor() = default;
ItemEditor::ItemEditor(ItemEditor&&) noexcept = default;

void ItemEditor::TextChanged(int input, const String& text) {
  inputs_.at(static_cast<size_t>(input)).Text = text;
  // Typing a group name does not mark the project changed; storing the item in ButtonClick does.
  if (LayoutOf(list_).Inputs[static_cast<size_t>(input)] == InputKind::TextBox) session_.Changed();
}

void ItemEditor::EntryChosen(int input, std::optional<int> entry) {
  Input& chosen = inputs_.at(static_cast<size_t>(input));
  // An entry outside the choices is ignored and the earlier selection kept, while no entry clears
  // it. InputValues relies on this when it indexes the choices unchecked.
  if (entry && (*entry < 0 || *entry >= static_cast<int>(chosen.Choices.size()))) return;
  chosen.Selected = entry;
}

void ItemEditor::RowSelected(std::optional<int> row) {
  // During an update the row is frozen, so that ButtonClick writes to the item EditThisItem
  // loaded, even if another row is clicked meanwhile.
  if (mode_ == EditorMode::Update) return;
  if (row && (*row < 0 || *row >= static_cast<int>(slots_->Occupied().size()))) row.reset();
  row_ = row;
}

// Rows number the occupied slots only: with slots 0, 2 and 5 in use, row 1 is slot 2. The mapping
// is worked out afresh on each call, and a row past the end gives none.
std::optional<int> ItemEditor::SelectedSlot() const {
  if (!row_) return std::nullopt;
  const std::vector<int> occupied = slots_->Occupied();
  if (*row_ >= static_cast<int>(occupied.size())) return std::nullopt;
  return occupied[static_cast<size_t>(*row_)];
}

// Text only has to be non-empty, so a single space counts as filled.
bool ItemEditor::AllInputsFilled() const {
  const ListLayout& layout = LayoutOf(list_);
  for (size_t i = 0; i < inputs_.size(); ++i) {
    const bool filled = IsFileList(layout.Inputs[i]) ? inputs_[i].Selected.has_value() : !inputs_[i].Text.empty();
    if (!filled) return false;
  }
  return true;
}

// Call only after AllInputsFilled has returned true, as the selection of each file list is
// dereferenced without a test. The values come in the order SlotTable::Write expects.
StringList ItemEditor::InputValues() const {
  const ListLayout& layout = LayoutOf(list_);
  StringList values;
  for (size_t i = 0; i < inputs_.size(); ++i) {
    const Input& input = inputs_[i];
    values.push_back(IsFileList(layout.Inputs[i]) ? input.Choices[static_cast<size_t>(*input.Selected)] : input.Text);
  }
  return values;
}

void ItemEditor::ButtonClick() {
  if (!AllInputsFilled()) {
    prompts_.Show(MessageKind::Error, kPopulateAllBoxes);
    return;
  }
  // A full list takes no more items; an update needs the item it was started on.
  const std::optional<int> slot = mode_ == EditorMode::Add ? slots_->FirstEmpty() : SelectedSlot();
  if (!slot) return;
  slots_->Write(*slot, InputValues());
  // Reset has to follow Write, because it clears the inputs the values are taken from. It also
  // returns an update to Add mode.
  Reset();
  Populate();
  session_.Changed();
}

void ItemEditor::EditThisItem() {
  const std::optional<int> slot = SelectedSlot();
  if (!slot) return;
  // From here until Reset the selected row can no longer be changed by RowSelected.
  SetMode(EditorMode::Update);
  const StringList values = slots_->Read(*slot);
  const ListLayout& layout = LayoutOf(list_);
  for (size_t i = 0; i < values.size(); ++i) {
    if (IsFileList(layout.Inputs[i])) {
      SelectValue(static_cast<int>(i), values[i]);
    } else {
      SetText(static_cast<int>(i), values[i]);
    }
  }
}

void ItemEditor::DeleteThisItem() {
  const std::optional<int> slot = SelectedSlot();
  if (!slot) return;
  const ListLayout& layout = LayoutOf(list_);
  // The name is read while the slot still holds it, for example the extension of an association.
  const String quoted = slots_->Read(*slot)[static_cast<size_t>(layout.QuotedInput)];
  // The parentheses make a String of the quoted name first; without them two character pointers
  // would be added, which does not compile.
  if (!prompts_.AskYesNo(layout.DeleteQuestion + (u"\"" + quoted + u"\"") + u" from your project?")) return;
  slots_->Empty(*slot);
  Populate();
  session_.Changed();
}

// Clears the inputs but keeps their choices and the selected row; only Populate drops the row.
void ItemEditor::Reset() {
  SetMode(EditorMode::Add);
  const ListLayout& layout = LayoutOf(list_);
  for (size_t i = 0; i < inputs_.size(); ++i) {
    if (IsFileList(layout.Inputs[i])) {
      Select(static_cast<int>(i), std::nullopt);
    } else {
      SetText(static_cast<int>(i), {});
    }
  }
}

// Rebuilds the rows, the total and, for program groups, the group name choices from the slots. It
// must run after items are stored or removed, since the view is not told otherwise.
void ItemEditor::Populate() {
  const ListLayout& layout = LayoutOf(list_);
  std::vector<StringList> rows;
  StringList groupNames;
  for (const int slot : slots_->Occupied()) {
    const StringList values = slots_->Read(slot);
    StringList row;
    for (const int column : layout.Columns) row.push_back(values[static_cast<size_t>(column)]);
    rows.push_back(std::move(row));
    if (list_ == ItemList::ProgramGroups) groupNames.push_back(values[ProgramGroupInput::GroupName]);
  }
  // Adding or deleting an item can shift the rows, so the old number might now mean another item.
  row_.reset();
  view_.ShowRows(list_, rows);
  view_.ShowTotal(list_, layout.TotalPrefix + DecimalText(rows.size()));
  if (list_ != ItemList::ProgramGroups) return;
  SortUnique(groupNames);
  // The choices come from the stored items, so a group can be picked again for the next item; the
  // text in the box is left alone.
  inputs_[ProgramGroupInput::GroupName].Choices = groupNames;
  view_.ShowChoices(list_, ProgramGroupInput::GroupName, groupNames);
}

// Every choice list is emptied; the group names come back with the next refresh of their list.
void ItemEditor::SetFileChoices(const ArchiveChoices& choices) {
  const ListLayout& layout = LayoutOf(list_);
  for (size_t i = 0; i < inputs_.size(); ++i) {
    const InputKind kind = layout.Inputs[i];
    if (kind == InputKind::TextBox) continue;
    const int input = static_cast<int>(i);
    inputs_[i].Choices = IsFileList(kind) ? FilesFor(kind, choices) : StringList{};
    view_.ShowChoices(list_, input, inputs_[i].Choices);
    // An old entry number could mean a different file in the new list, so the file must be chosen
    // again.
    if (IsFileList(kind)) Select(input, std::nullopt);
  }
}

// Text set by the editor itself counts as an edit of a text box, as typing would.
void ItemEditor::SetText(int input, const String& text) {
  Input& target = inputs_.at(static_cast<size_t>(input));
  // Clearing a box that is already empty stops here, so Reset on an untouched form does not mark
  // the project changed.
  if (target.Text == text) return;
  target.Text = text;
  view_.ShowInputText(list_, input, text);
  if (LayoutOf(list_).Inputs[static_cast<size_t>(input)] == InputKind::TextBox) session_.Changed();
}

void ItemEditor::Select(int input, std::optional<int> entry) {
  inputs_.at(static_cast<size_t>(input)).Selected = entry;
  view_.ShowSelection(list_, input, entry);
}

// A value no longer among the choices leaves the selection as it was.
void ItemEditor::SelectValue(int input, const String& value) {
  const StringList& choices = inputs_.at(static_cast<size_t>(input)).Choices;
  for (size_t entry = 0; entry < choices.size(); ++entry) {
    // The first match wins when a name occurs twice.
    if (choices[entry] == value) return Select(input, static_cast<int>(entry));
  }
}

void ItemEditor::SetMode(EditorMode mode) {
  mode_ = mode;
  view_.ShowMode(list_, mode);
}

ItemEditors::ItemEditors(ProjectSession& session, ItemEditorView& view, Prompts& prompts) {
  // The editors are created in the order of kItemLists, which ActiveEditor relies on to find one
  // by page number.
  for (const ItemList list : kItemLists) editors_.emplace_back(list, session, view, prompts);
}

void ItemEditors::PopulateAll() {
  for (ItemEditor& editor : editors_) editor.Populate();
}

// Every editor is reset, not just the one on the new page, so an update left unfinished on the old
// page is abandoned.
void ItemEditors::PageChanged(int page) {
  SetActivePage(page);
  for (ItemEditor& editor : editors_) editor.Reset();
}

ItemEditor* ItemEditors::ActiveEditor() {
  // Pages outside this range have no item list, and the edit and delete commands do nothing there.
  if (page_ < DesktopIconsPage || page_ > FileAssociationsPage) return nullptr;
  // The item pages must be consecutive and in the order of kItemLists: DesktopIconsPage gives
  // editor 0, the page after it editor 1.
  return &editors_[static_cast<size_t>(page_ - DesktopIconsPage)];
}

void ItemEditors::EditThisItem() {
  if (ItemEditor* editor = ActiveEditor()) editor->EditThisItem();
}

void ItemEditors::DeleteThisItem() {
  if (ItemEditor* editor = ActiveEditor()) editor->DeleteThisItem();
}

void ItemEditors::SetFileChoices(const ArchiveChoices& choices) {
  for (ItemEditor& editor : editors_) editor.SetFileChoices(choices);
}

}  // namespace zi
