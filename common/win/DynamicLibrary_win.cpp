// DynamicLibrary_win.cpp — the Windows loader: LoadLibraryW by full path, FreeLibrary on release.
#include <windows.h>

#include "common/core/DynamicLibrary.h"
#include "common/win/SystemMessage.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

class WinLibrary : public DynamicLibrary {
 public:
  explicit WinLibrary(HMODULE module) : module_(module) {}
  ~WinLibrary() override { FreeLibrary(module_); }
  WinLibrary(const WinLibrary&) = delete;
  WinLibrary& operator=(const WinLibrary&) = delete;
  void* Symbol(const char* name) const override { return reinterpret_cast<void*>(GetProcAddress(module_, name)); }

 private:
  HMODULE module_;
};

// "X:\..." or "\\server\share\...": anything else would be looked up along the search path.
bool IsFullPath(const String& path) {
  const bool drive = path.size() >= 3 && path[1] == u':' && path[2] == u'\\';
  const bool share = path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\';
  return drive || share;
}

}  // namespace

std::unique_ptr<DynamicLibrary> LoadDynamicLibrary(const String& fullPath, String& error) {
  if (!IsFullPath(fullPath)) {
    error = u"The library path is not a full path.";
    return nullptr;
  }
  const HMODULE module = LoadLibraryW(W(fullPath));
  if (!module) {
    error = SystemMessage(GetLastError());
    return nullptr;
  }
  return std::make_unique<WinLibrary>(module);
}

}  // namespace zi
