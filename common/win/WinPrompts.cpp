// WinPrompts.cpp — MessageBoxW with the icon of each kind; the folder picker for folders.
#include "common/win/WinPrompts.h"

#include "common/win/BrowseForFolder.h"
#include "common/win/WinText.h"

namespace zi {

// Puts the program's messages and questions to the user as modal boxes, each call waiting until
// the box is closed.
void WinPrompts::Show(MessageKind kind, const String& text) {
  // Indexed by the number behind kind, so the order here has to follow MessageKind, and a value
  // past 2 would read beyond the array.
  constexpr UINT kIcons[] = {MB_ICONERROR, MB_ICONWARNING, MB_ICONINFORMATION};
  MessageBoxW(owner_, W(text), W(title_), MB_OK | kIcons[static_cast<int>(kind)] | reading_);
}

bool WinPrompts::AskYesNo(const String& text) {
  return MessageBoxW(owner_, W(text), W(title_), MB_YESNO | MB_ICONQUESTION | reading_) == IDYES;
}

int WinPrompts::Ask(const String& text, UINT type) { return MessageBoxW(owner_, W(text), W(title_), type | reading_); }

bool WinPrompts::ChooseFolder(const String& title, String& folder) { return BrowseForFolder(owner_, title, folder); }

}  // namespace zi
