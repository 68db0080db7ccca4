// ItemEditors.h — the desktop-icon, program-group and file-association editors of the builder's pages.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "builder/core/ArchiveChoices.h"
#include "builder/core/ProjectSession.h"
#include "common/core/Prompts.h"

namespace zi {

// The builder's project pages in tab order.
enum BuilderPage : int {
  ApplicationDetailsPage,
  FileExplorerPage,
  ApplicationFeaturesPage,
  DesktopIconsPage,
  ProgramGroupsPage,
  FileAssociationsPage,
  ProjectInformationPage
};

enum class ItemList { DesktopIcons, ProgramGroups, Associations };
inline constexpr std::array<ItemList, 3> kItemLists = {ItemList::DesktopIcons, ItemList::ProgramGroups,
                                                       ItemList::Associations};

// Add stores into the first free slot; Update into the selected item, with the list locked meanwhile.
enum class EditorMode { Add, Update };
const char16_t* ButtonCaption(EditorMode mode);

// The inputs of each editor, named after the slot field each one fills.
struct DesktopIconInput {
  enum : int { Title, Path };
};
struct ProgramGroupInput {
  enum : int { Title, Path, GroupName };
};
struct AssociationInput {
  enum : int { Ext, Desc, IconFile, ExeFile };
};

inline constexpr char16_t kPopulateAllBoxes[] = u"Please populate all boxes";

// The three pages as the editors drive them. Nothing shown here is reported back as an event.
class ItemEditorView {
 public:
  virtual ~ItemEditorView() = default;
  virtual void ShowRows(ItemList list, const std::vector<StringList>& rows) = 0;
  virtual void ShowTotal(ItemList list, const String& text) = 0;
  virtual void ShowMode(ItemList list, EditorMode mode) = 0;  // the button's caption; the list is disabled in Update
  virtual void ShowInputText(ItemList list, int input, const String& text) = 0;
  virtual void ShowSelection(ItemList list, int input, std::optional<int> entry) = 0;
  virtual void ShowChoices(ItemList list, int input, const StringList& choices) = 0;
};

class SlotTable;

// One page's editor over one of the project's slot lists.
class ItemEditor {
 public:
  ItemEditor(ItemList list, ProjectSession& session, ItemEditorView& view, Prompts& prompts);
  ~ItemEditor();
  ItemEditor(ItemEditor&&) noexcept;
  ItemEditor& operator=(ItemEditor&&) = delete;

  // Events from the page.
  void TextChanged(int input, const String& text);
  void EntryChosen(int input, std::optional<int> entry);
  void RowSelected(std::optional<int> row);  // ignored while the list is locked for an update
  void ButtonClick();
  void EditThisItem();
  void DeleteThisItem();

  // Back to Add with empty inputs, abandoning any edit in progress.
  void Reset();
  // Rows of the occupied slots in slot order, the total and, for program groups, the group names in use.
  void Populate();
  // New archive names: the file lists get them and lose their selection.
  void SetFileChoices(const ArchiveChoices& choices);

  EditorMode Mode() const { return mode_; }
  std::optional<int> SelectedRow() const { return row_; }

 private:
  struct Input {
    String Text;
    StringList Choices;
    std::optional<int> Selected;
  };

  std::optional<int> SelectedSlot() const;
  bool AllInputsFilled() const;
  StringList InputValues() const;
  void SetText(int input, const String& text);
  void Select(int input, std::optional<int> entry);
  void SelectValue(int input, const String& value);
  void SetMode(EditorMode mode);

  ItemList list_;
  ProjectSession& session_;
  ItemEditorView& view_;
  Prompts& prompts_;
  std::unique_ptr<SlotTable> slots_;
  std::vector<Input> inputs_;
  EditorMode mode_ = EditorMode::Add;
  std::optional<int> row_;
};

// The three editors together, with the page that the pop-up menu acts on.
class ItemEditors {
 public:
  ItemEditors(ProjectSession& session, ItemEditorView& view, Prompts& prompts);

  ItemEditor& Editor(ItemList list) { return editors_[static_cast<size_t>(list)]; }

  void PopulateDesktopIcons() { Editor(ItemList::DesktopIcons).Populate(); }
  void PopulateProgramGroups() { Editor(ItemList::ProgramGroups).Populate(); }
  void PopulateAssociations() { Editor(ItemList::Associations).Populate(); }
  void PopulateAll();

  // Every editor starts over on any tab switch.
  void PageChanged(int page);
  // A page brought to the front by the program, which leaves the editors as they are.
  void SetActivePage(int page) { page_ = page; }
  // The pop-up menu; only the three item pages have an editor to act on.
  void EditThisItem();
  void DeleteThisItem();

  void SetFileChoices(const ArchiveChoices& choices);

 private:
  ItemEditor* ActiveEditor();

  std::vector<ItemEditor> editors_;
  int page_ = ApplicationDetailsPage;
};

}  // namespace zi
