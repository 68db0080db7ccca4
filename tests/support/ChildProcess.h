// ChildProcess.h — starts a program with its standard output and error captured, for the Windows tests.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

#include "common/core/Text.h"
#include "common/win/KernelHandle.h"
#include "common/win/WinText.h"

namespace zi::test {

struct ProcessOutput {
  DWORD ExitCode = STILL_ACTIVE;
  std::string Out, Err;
};

// CreateProcessW, tried again a few times when Wine under load loses the child before its start completes
// (ERROR_INTERNAL_ERROR): a start the harness failed is no finding about the program started.
inline bool CreateProcessPatiently(const String& program, String& line, bool inheritHandles, STARTUPINFOW& startup,
                                   PROCESS_INFORMATION& info) {
  for (int attempt = 0;; ++attempt) {
    if (CreateProcessW(W(program), W(line), nullptr, nullptr, inheritHandles, 0, nullptr, nullptr, &startup, &info)) {
      return true;
    }
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 4) return false;
    Sleep(500);
  }
}

// Runs commandLine to its end (at most timeoutMs) and returns what it printed.
inline ProcessOutput RunCaptured(const String& program, const String& commandLine, DWORD timeoutMs = 120'000) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  CreatePipe(&outRead, &outWrite, &inherit, 0);
  CreatePipe(&errRead, &errWrite, &inherit, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION info{};
  String line = commandLine;
  ProcessOutput output;
  const bool started = CreateProcessPatiently(program, line, true, startup, info);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  auto drain = [](HANDLE pipe, std::string& into) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got > 0) into.append(buffer, got);
  };
  if (started) {
    std::thread errReader(drain, errRead, std::ref(output.Err));
    drain(outRead, output.Out);
    errReader.join();
    WaitForSingleObject(info.hProcess, timeoutMs);
    GetExitCodeProcess(info.hProcess, &output.ExitCode);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return output;
}

// A program started as Explorer or a deployment tool starts it, without waiting for it.
class StartedProcess {
 public:
  StartedProcess(const String& program, const String& arguments) {
    String line = u"\"" + program + u"\"" + (arguments.empty() ? u"" : u" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (CreateProcessPatiently(program, line, false, startup, info)) {
      process_.reset(info.hProcess);
      const KernelHandle thread(info.hThread);
    } else {
      error_ = GetLastError();
    }
  }
  bool Started() const { return process_ != nullptr; }
  DWORD Error() const { return error_; }  // why it did not start
  // Its exit code once it ended, or STILL_ACTIVE after milliseconds.
  DWORD Wait(DWORD milliseconds = 120'000) const {
    DWORD code = STILL_ACTIVE;
    if (process_ && WaitForSingleObject(process_.get(), milliseconds) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process_.get(), &code);
    }
    return code;
  }

 private:
  KernelHandle process_;
  DWORD error_ = 0;
};

}  // namespace zi::test
