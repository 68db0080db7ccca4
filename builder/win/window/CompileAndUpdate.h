// CompileAndUpdate.h — the Compile and Check For Updates commands with the real files, resources and network.
#pragma once

#include <windows.h>

#include <functional>

#include "builder/core/InstallerProject.h"
#include "builder/core/UpdateCheck.h"
#include "builder/core/ValidationReport.h"
#include "common/core/Prompts.h"
#include "common/win/WinFileSystem.h"

namespace zi {

// Posted to the window when the start-up check's download has ended; wParam is 1 when it succeeded.
inline constexpr UINT kQuietCheckDone = WM_APP + 1;

class CompileAndUpdate {
 public:
  CompileAndUpdate(Prompts& ask, std::function<void()> askSaveChanges)
      : ask_(ask), askSaveChanges_(std::move(askSaveChanges)) {}

  void Compile(const InstallerProject& project, const ProjectReport& report);
  // The Check For Updates command: waits for the server and says what it found.
  void CheckNow(HWND window);
  // The start-up check: the download runs beside the window, which never waits for it; only an out-of-date
  // answer is shown, when kQuietCheckDone arrives.
  void StartQuietCheck(HWND window);
  void QuietCheckDone(HWND window, bool downloaded);

 private:
  UpdateContext ContextFor(HWND window, const String& host);

  Prompts& ask_;
  std::function<void()> askSaveChanges_;
  WinFileSystem files_;
};

}  // namespace zi
