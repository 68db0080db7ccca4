// WinCommandRunner.cpp — CreateProcessW with standard output and error into one pipe, read to its end.
#include "builder/win/WinCommandRunner.h"

#include <windows.h>

#include <memory>
#include <type_traits>

#include "common/win/WinText.h"

namespace zi {
namespace {

// Runs a command as a hidden child process and returns its output and exit code. Run gives the
// child one pipe for both output streams, closes its own write end, reads until the pipe ends and
// then waits for the process. HandleCloser accepts both null and INVALID_HANDLE_VALUE, since
// Windows functions report failure with either.
struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

}  // namespace

CommandResult WinCommandRunner::Run(const String& commandLine) {
  CommandResult result;
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return result;
  const Handle reading(readEnd);
  Handle writing(writeEnd);
  // Both ends were created inheritable; the child needs only the write end, so the read end is
  // taken out of inheritance.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  // Reading from NUL gives end of file at once, so a command that asks for input does not wait for
  // it.
  const Handle nothing(
      CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = nothing.get();
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION info{};
  String line = commandLine;  // CreateProcessW may write into its command line
  if (!CreateProcessW(nullptr, W(line), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
    return result;
  }
  const Handle process(info.hProcess), thread(info.hThread);
  writing.reset();  // the pipe ends when the command's copies of the write end close
  result.Started = true;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) result.Output.append(buffer, got);
  // The command may close its output before it exits, so the exit code is fetched after this wait.
  // Waiting before the read loop could hang, with the command blocked on a full pipe.
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  result.ExitCode = static_cast<int>(code);
  return result;
}

}  // namespace zi
