// ProgramFile.cpp — CreateProcessW on the program file, its own path as the whole command line.
#include "install/win/ProgramFile.h"

#include <windows.h>

#include "common/core/FolderPath.h"
#include "common/win/KernelHandle.h"
#include "common/win/SystemMessage.h"
#include "common/win/WinText.h"

namespace zi {

std::optional<String> StartProgramFile(const String& program) {
  String line = u"\"" + program + u"\"";
  const String folder = ParentFolder(program);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(W(program), W(line), nullptr, nullptr, FALSE, 0, nullptr, W(folder), &startup, &info)) {
    return SystemMessage(GetLastError());
  }
  const KernelHandle process(info.hProcess);
  const KernelHandle thread(info.hThread);
  return std::nullopt;
}

}  // namespace zi
