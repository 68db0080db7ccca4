// KernelHandle.h — RAII ownership of kernel object handles: processes, threads, mutexes.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace zi {

struct KernelHandleCloser {
  void operator()(HANDLE handle) const {
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

using KernelHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, KernelHandleCloser>;

}  // namespace zi
