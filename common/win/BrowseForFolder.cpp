// BrowseForFolder.cpp — the file dialog as a folder picker, restricted to file-system folders.
#include "common/win/BrowseForFolder.h"

#include <shobjidl.h>

#include "common/core/SystemFile.h"
#include "common/win/ComPtr.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

// The folder itself, or the nearest one above it that exists; none when not even its drive does.
ComPtr<IShellItem> NearestFolder(String path) {
  ComPtr<IShellItem> item;
  while (!path.empty() && !IsFolder(path)) {
    const size_t slash = path.find_last_of(u"\\/");
    path.resize(slash == String::npos ? 0 : slash);
  }
  if (!path.empty()) SHCreateItemFromParsingName(W(path), nullptr, IID_IShellItem, item.Out());
  return item;
}

}  // namespace

bool BrowseForFolder(HWND owner, const String& title, String& path) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(
          CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog, dialog.Out()))) {
    return false;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
  dialog->SetTitle(W(title));
  if (const ComPtr<IShellItem> start = NearestFolder(path)) dialog->SetFolder(start.Get());
  if (FAILED(dialog->Show(owner))) return false;
  ComPtr<IShellItem> chosen;
  if (FAILED(dialog->GetResult(reinterpret_cast<IShellItem**>(chosen.Out())))) return false;
  PWSTR raw = nullptr;
  const HRESULT named = chosen->GetDisplayName(SIGDN_FILESYSPATH, &raw);
  const CoTaskMemPtr<wchar_t> name(raw);
  if (FAILED(named)) return false;
  path = FromW(name.get());
  return true;
}

}  // namespace zi
