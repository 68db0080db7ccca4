// PublishGridEditingTests.cpp — the publish grid edits the row that was chosen, in place, and nothing else.
#include <gtest/gtest.h>

#include "builder/core/PublishGridEditing.h"

namespace zi {
namespace {

// The grid's values, with the editor's keystrokes written straight into the edited row as the window does.
class FakeGrid : public PublishGridHost {
 public:
  std::array<String, kPublishDetailCount> values;
  // Holds a row only while an editor is open: OpenEditor sets it and CloseEditor empties it, so
  // the tests read it as the open or closed state.
  std::optional<size_t> editorRow;
  String editorText;
  PublishRowStyle editorStyle = PublishRowStyle::Editable;
  int restores = 0;

  String ValueOf(size_t row) const override { return values.at(row); }
  void OpenEditor(size_t row, PublishRowStyle style, const String& text) override {
    editorRow = row;
    editorStyle = style;
    editorText = text;
    // The value is overwritten as soon as the editor opens, so an Escape has to bring back the
    // text from before the opening.
    values.at(row) = text;  // the editor reports its text at once
  }
  // Leaves the values alone, so typed text stays unless Restore is called as well.
  void CloseEditor() override { editorRow.reset(); }
  void Restore(size_t row, const String& value) override {
    ++restores;
    values.at(row) = value;
  }
  // Needs an open editor, since editorRow is dereferenced unchecked. It appends: after an opening
  // with "H", Type(u"ello") leaves "Hello" in the row.
  void Type(const String& more) {
    editorText += more;
    values.at(*editorRow) = editorText;
  }
};

class GridEditing : public ::testing::Test {
 public:
  FakeGrid grid;
  // Built from grid, so it must stay declared below it: members are constructed in declaration
  // order.
  PublishGridEditing editing{grid};

  void SetUp() override {
    grid.values[KeyNameRow] = u"Paint";
    grid.values[HelpLinkRow] = u"http://help";
    grid.values[UninstallStringRow] = u"Uninstall.Exe";
  }
  // One mouse click as three calls, in this order. On an unchosen row they only choose it;
  // repeated on the chosen row they open its editor.
  void Click(size_t row) {
    editing.Clicked(row);
    editing.Selected(row);
    editing.ClickDone();
  }
};

// The reported fault: typing "Hello" with the Publisher row chosen must not jump to HelpLink.
TEST_F(GridEditing, TypingStartsTheChosenRowsEditWithTheTypedCharacter) {
  Click(PublisherRow);
  EXPECT_FALSE(editing.EditedRow());
  editing.Typed(u'H');
  ASSERT_EQ(grid.editorRow, PublisherRow);
  grid.Type(u"ello");
  EXPECT_TRUE(editing.Key(GridKey::Enter));
  EXPECT_EQ(grid.values[PublisherRow], u"Hello");
  EXPECT_EQ(grid.values[HelpLinkRow], u"http://help");
  EXPECT_FALSE(grid.editorRow);
  EXPECT_EQ(editing.SelectedRow(), PublisherRow);
}

TEST_F(GridEditing, F2EnterAndASecondClickEditTheChosenRowWithItsValue) {
  struct Case {
    const char* name;
    std::function<void(GridEditing&)> start;
  };
  const Case cases[] = {
      {"F2", [](GridEditing& t) { t.editing.Key(GridKey::F2); }},
      {"Enter", [](GridEditing& t) { t.editing.Key(GridKey::Enter); }},
      {"second click", [](GridEditing& t) { t.Click(KeyNameRow); }},
  };
  for (const Case& c : cases) {
    Click(KeyNameRow);
    ASSERT_FALSE(grid.editorRow) << c.name << ": one click only chooses";
    c.start(*this);
    EXPECT_EQ(grid.editorRow, KeyNameRow) << c.name;
    EXPECT_EQ(grid.editorText, u"Paint") << c.name;
    editing.Key(GridKey::Escape);
    // Escape leaves the row chosen, so without this the next case's first Click would count as a
    // second one and open the editor.
    editing.Selected(std::nullopt);
  }
}

TEST_F(GridEditing, EscapePutsTheValueBackAndEnterOrLeavingKeepsIt) {
  Click(KeyNameRow);
  editing.Key(GridKey::F2);
  grid.Type(u" Pro");
  EXPECT_TRUE(editing.Key(GridKey::Escape));
  EXPECT_EQ(grid.values[KeyNameRow], u"Paint");
  EXPECT_FALSE(grid.editorRow);
  EXPECT_FALSE(editing.Key(GridKey::Escape)) << "with no edit, Escape is the window's";

  // The row is still chosen after Escape, so no new click is needed. The character replaces
  // "Paint" rather than being added to it.
  editing.Typed(u'X');
  editing.EditorLeft();
  EXPECT_EQ(grid.values[KeyNameRow], u"X");
  editing.Key(GridKey::Enter);
  editing.Key(GridKey::F2);  // F2 inside the editor changes nothing
  EXPECT_EQ(grid.editorRow, KeyNameRow);
  editing.Selected(PublisherRow);  // choosing another row keeps the edit and ends it
  EXPECT_FALSE(grid.editorRow);
  EXPECT_EQ(grid.values[KeyNameRow], u"X");
  // Only the Escape pressed during an edit restored a value; the idle Escape, EditorLeft and the
  // change of row did not.
  EXPECT_EQ(grid.restores, 1);
}

TEST_F(GridEditing, NothingIsEditedWithoutAChosenRowOrOnTheReadOnlyRow) {
  editing.Typed(u'H');
  EXPECT_FALSE(editing.Key(GridKey::F2));
  EXPECT_FALSE(grid.editorRow);

  // The read-only row has to refuse each way in: a typed character, Enter and a second click.
  Click(UninstallStringRow);
  editing.Typed(u'H');
  editing.Key(GridKey::Enter);
  Click(UninstallStringRow);
  EXPECT_FALSE(grid.editorRow);
  EXPECT_EQ(grid.values[UninstallStringRow], u"Uninstall.Exe");

  Click(DisplayIconRow);
  editing.Typed(u'a');
  EXPECT_EQ(grid.editorRow, DisplayIconRow);
  EXPECT_EQ(grid.editorStyle, PublishRowStyle::PickList);
  EXPECT_EQ(grid.editorText, u"") << "a typed character does not become a pick";
}

}  // namespace
}  // namespace zi
