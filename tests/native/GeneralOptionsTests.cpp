// GeneralOptionsTests.cpp — the command column's cursors and which elements underline which command.
#include <gtest/gtest.h>

#include "builder/core/GeneralOptions.h"

namespace zi {
namespace {

// Tests the command column in two parts: fixed facts about each command, such as its cursor and
// subtitle, and the underline that CommandHover moves as the pointer enters and leaves elements.
// Enter and Leave return whether the underline changed, and Underlined gives the current command
// or nothing. Each hover test starts with a new CommandHover, and the order of its calls matters
// because later answers depend on earlier ones.
TEST(GeneralOptions, HandCursorOnlyOnTheFileCommandsAndExit) {
  const std::pair<GeneralCommand, bool> cases[] = {{GeneralCommand::New, true},
                                                   {GeneralCommand::Open, true},
                                                   {GeneralCommand::Save, true},
                                                   {GeneralCommand::Compile, false},
                                                   {GeneralCommand::CheckForUpdates, false},
                                                   {GeneralCommand::Exit, true}};
  for (const auto& [command, hand] : cases) EXPECT_EQ(ShowsHandCursor(command), hand);
  EXPECT_EQ(String(TextsOf(GeneralCommand::Compile).Subtitle), u"Generate Your Installer");
  EXPECT_EQ(String(TextsOf(GeneralCommand::Exit).Subtitle), u"Exit The Installer Builder");
}

TEST(GeneralOptions, CompileUnderlinesFromItsPictureAndTitleOnly) {
  CommandHover hover;
  EXPECT_FALSE(hover.Enter(GeneralCommand::Compile, CommandElement::Subtitle));
  EXPECT_FALSE(hover.Underlined());
  EXPECT_TRUE(hover.Enter(GeneralCommand::Compile, CommandElement::Picture));
  EXPECT_EQ(hover.Underlined(), GeneralCommand::Compile);
  EXPECT_FALSE(hover.Leave(GeneralCommand::Compile, CommandElement::Subtitle)) << "an unwired element changes nothing";
  EXPECT_TRUE(hover.Leave(GeneralCommand::Compile, CommandElement::Picture));
  EXPECT_FALSE(hover.Underlined());
}

// The wiring differs from Compile: here the subtitle underlines and the title does not.
TEST(GeneralOptions, CheckForUpdatesUnderlinesFromItsPictureAndSubtitleOnly) {
  CommandHover hover;
  EXPECT_FALSE(hover.Enter(GeneralCommand::CheckForUpdates, CommandElement::Title));
  EXPECT_TRUE(hover.Enter(GeneralCommand::CheckForUpdates, CommandElement::Subtitle));
  EXPECT_EQ(hover.Underlined(), GeneralCommand::CheckForUpdates);
}

TEST(GeneralOptions, MovingFromOneCommandToAnotherMovesTheUnderline) {
  CommandHover hover;
  EXPECT_TRUE(hover.Enter(GeneralCommand::New, CommandElement::Title));
  // The element is wired, but the command is already underlined, so nothing changes and the answer
  // is false.
  EXPECT_FALSE(hover.Enter(GeneralCommand::New, CommandElement::Subtitle)) << "still the same command";
  EXPECT_TRUE(hover.Enter(GeneralCommand::Open, CommandElement::Picture));
  // The leave of New arrives after the enter of Open. It must not clear the underline, which now
  // belongs to Open.
  EXPECT_FALSE(hover.Leave(GeneralCommand::New, CommandElement::Subtitle)) << "a late leave of the old command";
  EXPECT_EQ(hover.Underlined(), GeneralCommand::Open);
  // Exit reacts on each of its elements, unlike Compile and CheckForUpdates.
  for (const CommandElement element : kCommandElements) {
    EXPECT_TRUE(IsHoverWired(GeneralCommand::Exit, element));
  }
}

}  // namespace
}  // namespace zi
