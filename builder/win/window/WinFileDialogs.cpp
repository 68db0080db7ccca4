// WinFileDialogs.cpp — GetOpenFileNameW and GetSaveFileNameW from an empty file name.
#include "builder/win/window/WinFileDialogs.h"

#include <commdlg.h>

#include "common/win/WinText.h"

namespace zi {
namespace {

// "Description|*.ext" as the dialog wants it: pairs separated by nulls, ended by two.
String FilterOf(const char16_t* filter) {
  String pairs = filter;
  for (char16_t& c : pairs) {
    if (c == u'|') c = u'\0';
  }
  pairs.append(2, u'\0');
  return pairs;
}

String Choose(HWND owner, const FileDialogOptions& options, bool save) {
  const String filter = FilterOf(options.Filter);
  String defaultExt = options.DefaultExt;
  if (defaultExt.starts_with(u".")) defaultExt.erase(0, 1);
  wchar_t file[32768] = {};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = W(filter);
  dialog.lpstrFile = file;
  dialog.nMaxFile = 32768;
  dialog.lpstrDefExt = W(defaultExt);
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  return chosen ? FromW(file) : String{};
}

}  // namespace

String WinFileDialogs::ChooseOpenFile(const FileDialogOptions& options) { return Choose(owner_, options, false); }

String WinFileDialogs::ChooseSaveFile(const FileDialogOptions& options) { return Choose(owner_, options, true); }

}  // namespace zi
