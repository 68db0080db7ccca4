// GeneralOptions.cpp — the command table and the hover underline.
#include "builder/core/GeneralOptions.h"

namespace zi {
namespace {

struct CommandLayout {
  GeneralCommandTexts Texts;
  bool HandCursor;
  std::array<bool, 3> HoverWired;  // picture, title, subtitle
};

// Compile underlines from its picture and title only, Check For Updates from its picture and subtitle only.
constexpr std::array<CommandLayout, 6> kLayouts = {
    CommandLayout{{u"New Project", u"Start A New Project"}, true, {true, true, true}},
    CommandLayout{{u"Open Project", u"Open A Previous Project"}, true, {true, true, true}},
    CommandLayout{{u"Save Project", u"Save Your Project"}, true, {true, true, true}},
    CommandLayout{{u"Compile Project", u"Generate Your Installer"}, false, {true, true, false}},
    CommandLayout{{u"Check For Updates", u"Check online for updates"}, false, {true, false, true}},
    CommandLayout{{u"Exit", u"Exit The Installer Builder"}, true, {true, true, true}}};

const CommandLayout& LayoutOf(GeneralCommand command) { return kLayouts[static_cast<size_t>(command)]; }

}  // namespace

const GeneralCommandTexts& TextsOf(GeneralCommand command) { return LayoutOf(command).Texts; }

bool ShowsHandCursor(GeneralCommand command) { return LayoutOf(command).HandCursor; }

bool IsHoverWired(GeneralCommand command, CommandElement element) {
  return LayoutOf(command).HoverWired[static_cast<size_t>(element)];
}

bool CommandHover::Enter(GeneralCommand command, CommandElement element) {
  if (!IsHoverWired(command, element) || underlined_ == command) return false;
  underlined_ = command;
  return true;
}

// Leaving one element of the underlined command removes the underline, as the pointer may not enter another.
bool CommandHover::Leave(GeneralCommand command, CommandElement element) {
  if (!IsHoverWired(command, element) || underlined_ != command) return false;
  underlined_.reset();
  return true;
}

}  // namespace zi
