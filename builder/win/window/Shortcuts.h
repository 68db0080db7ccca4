// Shortcuts.h — the builder's keyboard shortcuts: the commands, and the pages by number or in turn.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <type_traits>

#include "builder/core/GeneralOptions.h"

namespace zi {

struct AcceleratorDeleter {
  void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
};
using ShortcutTable = std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorDeleter>;

// Ctrl+N, Ctrl+O, Ctrl+S, F9 (Compile), Ctrl+U (Check For Updates); Ctrl+1 to Ctrl+7 for the pages;
// Ctrl+Tab and Ctrl+Page Down for the next page, with Shift or Page Up for the previous one.
ShortcutTable MakeShortcuts();

// What a shortcut's command id asks for: a command, a page by index, or a step through the pages.
struct ShortcutAction {
  std::optional<GeneralCommand> Command;
  std::optional<int> Page;
  int Step = 0;
};
std::optional<ShortcutAction> ShortcutOf(int commandId);

}  // namespace zi
