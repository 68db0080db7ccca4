// KnownFolder.cpp — SHGetKnownFolderPath, its path freed by RAII.
#include "common/win/KnownFolder.h"

#include <shlobj.h>

#include "common/win/ComPtr.h"
#include "common/win/WinText.h"

namespace zi {

String KnownFolderPath(REFKNOWNFOLDERID folder) {
  PWSTR raw = nullptr;
  const HRESULT result = SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &raw);
  // The caller frees the path whether the call succeeded or not.
  const CoTaskMemPtr<wchar_t> path(raw);
  return SUCCEEDED(result) ? FromW(path.get()) : String{};
}

}  // namespace zi
