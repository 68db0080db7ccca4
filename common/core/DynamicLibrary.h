// DynamicLibrary.h — a shared library loaded by its full path, and the functions it exports.
#pragma once

#include <memory>

#include "common/core/Text.h"

namespace zi {

class DynamicLibrary {
 public:
  virtual ~DynamicLibrary() = default;
  // The exported symbol's address, or null when the library has none of that name.
  virtual void* Symbol(const char* name) const = 0;
};

// Loads the library at fullPath; a path that is not absolute is refused, so the
// system's search order never picks another file. Null, with error set, on failure.
std::unique_ptr<DynamicLibrary> LoadDynamicLibrary(const String& fullPath, String& error);

}  // namespace zi
