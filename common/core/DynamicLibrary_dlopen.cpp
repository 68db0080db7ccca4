// DynamicLibrary_dlopen.cpp — the native loader: dlopen by absolute path.
#include <dlfcn.h>

#include "common/core/DynamicLibrary.h"

namespace zi {
namespace {

// Wraps a dlopen handle as a DynamicLibrary. LoadDynamicLibrary opens the file and hands the
// handle to a DlopenLibrary, which owns it: the destructor closes it, so pointers from Symbol must
// not be used after the object is gone.
class DlopenLibrary : public DynamicLibrary {
 public:
  explicit DlopenLibrary(void* handle) : handle_(handle) {}
  ~DlopenLibrary() override { dlclose(handle_); }
  DlopenLibrary(const DlopenLibrary&) = delete;
  DlopenLibrary& operator=(const DlopenLibrary&) = delete;
  void* Symbol(const char* name) const override { return dlsym(handle_, name); }

 private:
  void* handle_;
};

}  // namespace

std::unique_ptr<DynamicLibrary> LoadDynamicLibrary(const String& fullPath, String& error) {
  if (fullPath.empty() || fullPath.front() != u'/') {
    error = u"The library path is not a full path.";
    return nullptr;
  }
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
  void* handle = dlopen(ToUtf8(fullPath).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = reason ? FromUtf8(reason) : u"The library cannot be loaded.";
    return nullptr;
  }
  return std::make_unique<DlopenLibrary>(handle);
}

}  // namespace zi
