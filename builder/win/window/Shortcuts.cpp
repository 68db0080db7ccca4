// Shortcuts.cpp — one accelerator table, its command ids, and what each id asks for.
#include "builder/win/window/Shortcuts.h"

#include <vector>

#include "builder/win/window/ProjectPages.h"

namespace zi {
namespace {

// Builds the accelerator table and turns the ids it sends back into actions. Both directions share
// these id bases and kCommandKeys, so a key added there works both ways. Commands count up from
// 1000 and pages from 1100, so each range must end before the next begins.
constexpr WORD kCommandBase = 1000, kPageBase = 1100, kNextPage = 1200, kPreviousPage = 1201;
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;

struct CommandKey {
  BYTE Flags;
  WORD Key;
  GeneralCommand Command;
};

constexpr CommandKey kCommandKeys[] = {{kCtrl, 'N', GeneralCommand::New},
                                       {kCtrl, 'O', GeneralCommand::Open},
                                       {kCtrl, 'S', GeneralCommand::Save},
                                       {FVIRTKEY, VK_F9, GeneralCommand::Compile},
                                       {kCtrl, 'U', GeneralCommand::CheckForUpdates}};

}  // namespace

ShortcutTable MakeShortcuts() {
  std::vector<ACCEL> keys;
  for (const CommandKey& k : kCommandKeys) {
    keys.push_back({k.Flags, k.Key, static_cast<WORD>(kCommandBase + static_cast<WORD>(k.Command))});
  }
  for (int page = 0; page < kPageCount; ++page) {
    // Page 0 gets the key '1' and id 1100, page 6 gets '7' and 1106; beyond nine pages the sum
    // would run past the digit keys.
    keys.push_back({kCtrl, static_cast<WORD>('1' + page), static_cast<WORD>(kPageBase + page)});
  }
  keys.push_back({kCtrl, VK_TAB, kNextPage});
  keys.push_back({kCtrl, VK_NEXT, kNextPage});
  keys.push_back({kCtrl | FSHIFT, VK_TAB, kPreviousPage});
  keys.push_back({kCtrl, VK_PRIOR, kPreviousPage});
  return ShortcutTable(CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
}

std::optional<ShortcutAction> ShortcutOf(int id) {
  for (const CommandKey& k : kCommandKeys) {
    if (id == kCommandBase + static_cast<int>(k.Command)) return ShortcutAction{k.Command, {}, 0};
  }
  // Id 1102 gives page 2, with Command empty and Step 0: an action carries one kind of request.
  if (id >= kPageBase && id < kPageBase + kPageCount) return ShortcutAction{{}, id - kPageBase, 0};
  if (id == kNextPage || id == kPreviousPage) return ShortcutAction{{}, {}, id == kNextPage ? 1 : -1};
  return std::nullopt;
}

}  // namespace zi
