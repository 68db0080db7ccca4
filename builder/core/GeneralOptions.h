// GeneralOptions.h — the builder's column of project commands: their texts, cursors and hover underline.
#pragma once

#include <array>
#include <optional>

#include "common/core/Text.h"

namespace zi {

enum class GeneralCommand { New, Open, Save, Compile, CheckForUpdates, Exit };
inline constexpr std::array<GeneralCommand, 6> kGeneralCommands = {GeneralCommand::New,
                                                                   GeneralCommand::Open,
                                                                   GeneralCommand::Save,
                                                                   GeneralCommand::Compile,
                                                                   GeneralCommand::CheckForUpdates,
                                                                   GeneralCommand::Exit};

// The three elements of a command, any of which runs it when clicked.
enum class CommandElement { Picture, Title, Subtitle };
inline constexpr std::array<CommandElement, 3> kCommandElements = {CommandElement::Picture, CommandElement::Title,
                                                                   CommandElement::Subtitle};

struct GeneralCommandTexts {
  const char16_t* Title;
  const char16_t* Subtitle;
};
const GeneralCommandTexts& TextsOf(GeneralCommand command);

// New, Open, Save and Exit show the hand; Compile and Check For Updates the arrow.
bool ShowsHandCursor(GeneralCommand command);

// Whether the pointer entering or leaving this element underlines its command.
bool IsHoverWired(GeneralCommand command, CommandElement element);

// Which command's title and subtitle are underlined, as the pointer moves over the elements.
class CommandHover {
 public:
  // True when the underlined command changed.
  bool Enter(GeneralCommand command, CommandElement element);
  bool Leave(GeneralCommand command, CommandElement element);
  std::optional<GeneralCommand> Underlined() const { return underlined_; }

 private:
  std::optional<GeneralCommand> underlined_;
};

}  // namespace zi
