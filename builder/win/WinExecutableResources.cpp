// WinExecutableResources.cpp — BeginUpdateResourceW / UpdateResourceW / EndUpdateResourceW, every outcome checked.
#include "WinExecutableResources.h"

#include <windows.h>

#include "FileError.h"
#include "FileStream.h"
#include "IconFile.h"
#include "WinText.h"

namespace zi {
namespace {

// One resource update of an executable, keeping its resources; discarded unless committed.
class ResourceUpdate {
 public:
  explicit ResourceUpdate(const String& exeFile) : handle_(BeginUpdateResourceW(W(exeFile), FALSE)) {}
  ~ResourceUpdate() {
    // TRUE discards the pending changes, which leaves the executable as it was when a step failed
    // before Commit.
    if (handle_) EndUpdateResourceW(handle_, TRUE);
  }
  ResourceUpdate(const ResourceUpdate&) = delete;
  ResourceUpdate& operator=(const ResourceUpdate&) = delete;

  bool Started() const { return handle_ != nullptr; }
  // Only queues the data in the update; the file changes when Commit ends it. The cast is there
  // because UpdateResourceW takes a non-const pointer.
  bool Set(LPCWSTR type, LPCWSTR name, WORD language, const std::string& data) {
    return UpdateResourceW(handle_, type, name, language, const_cast<char*>(data.data()),
                           static_cast<DWORD>(data.size())) != 0;
  }
  bool Commit() {
    const HANDLE handle = handle_;
    // Cleared before the call, so the destructor does not end the same update twice, even when
    // this one fails.
    handle_ = nullptr;
    return EndUpdateResourceW(handle, FALSE) != 0;
  }

 private:
  HANDLE handle_;
};

// The steps stop at the first failure, and leaving the function then discards the update.
bool StoreResource(const String& exeFile, LPCWSTR type, LPCWSTR name, WORD language, const std::string& data) {
  ResourceUpdate update(exeFile);
  return update.Started() && update.Set(type, name, language, data) && update.Commit();
}

}  // namespace

// Reads the data file before the update begins, so an unreadable file returns false with the
// executable untouched.
bool WinExecutableResources::AddSupportResource(const String& exeFile, const String& dataFile, const String& name) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(dataFile);
  } catch (const FileError&) {
    return false;
  }
  return StoreResource(exeFile, MAKEINTRESOURCEW(10), W(name), static_cast<WORD>(kSupportResourceLanguage), bytes);
}

bool WinExecutableResources::ReplaceExeIcon(const String& iconFile, const String& exeFile) {
  std::optional<std::string> image;
  try {
    image = FirstIconImage(ReadWholeFile(iconFile));
  } catch (const FileError&) {
    return false;
  }
  // An icon file without a usable first image gives nullopt, and the executable is then not opened
  // for update.
  return image && StoreResource(exeFile, MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(kReplacedIconId),
                                static_cast<WORD>(kReplacedIconLanguage), *image);
}

}  // namespace zi
