// Console.cpp — finding the standard handles of a GUI program and writing lines to them.
#include "builder/win/Console.h"

#include <windows.h>

#include "common/win/WinText.h"

namespace zi {
namespace {

HANDLE StandardHandle(ConsoleStream stream) {
  const DWORD which = stream == ConsoleStream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  HANDLE handle = GetStdHandle(which);
  if (handle && handle != INVALID_HANDLE_VALUE) return handle;
  // A GUI program has no standard handles of its own; borrow the parent's console.
  static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
  if (!attached) return nullptr;
  handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  SetStdHandle(which, handle);
  return handle;
}

}  // namespace

void WriteConsoleLine(ConsoleStream stream, const String& line) {
  const HANDLE handle = StandardHandle(stream);
  if (!handle) return;
  const String text = line + u"\r\n";
  DWORD written = 0;
  if (GetFileType(handle) == FILE_TYPE_CHAR &&
      WriteConsoleW(handle, W(text), static_cast<DWORD>(text.size()), &written, nullptr)) {
    return;
  }
  const std::string bytes = ToUtf8(text);
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace zi
