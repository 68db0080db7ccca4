// BrowseForFolder.cpp — SHBrowseForFolderW restricted to file-system folders.
#include "common/win/BrowseForFolder.h"

#include <windows.h>
#include <shlobj.h>

#include "common/win/ComPtr.h"
#include "common/win/WinText.h"

namespace zi {

bool BrowseForFolder(const String& title, String& path) {
  String displayName(MAX_PATH + 1, u'\0');
  BROWSEINFOW info{};
  info.pszDisplayName = W(displayName);
  info.lpszTitle = W(title);
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  const CoTaskMemPtr<ITEMIDLIST> item(SHBrowseForFolderW(&info));
  if (!item) return false;
  PWSTR raw = nullptr;
  const HRESULT result = SHGetNameFromIDList(item.get(), SIGDN_FILESYSPATH, &raw);
  const CoTaskMemPtr<wchar_t> chosen(raw);
  if (FAILED(result)) return false;
  path = FromW(chosen.get());
  return true;
}

}  // namespace zi
