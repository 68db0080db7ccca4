// ComPtr.h — RAII for COM interface pointers and shell item lists.
#pragma once

#include <objbase.h>

#include <memory>

namespace zi {

struct CoTaskMemDeleter {
  void operator()(void* p) const { CoTaskMemFree(p); }
};

template <class T>
using CoTaskMemPtr = std::unique_ptr<T, CoTaskMemDeleter>;

}  // namespace zi
