// WinPacer.cpp — pauses timed by GetTickCount64, waiting on the message queue in between.
#include "install/win/WinPacer.h"

#include <windows.h>

#include "common/win/WindowHost.h"

namespace zi {

void WinPacer::Pause(int milliseconds) {
  const std::int64_t end = Now() + PausePasses(milliseconds);
  for (std::int64_t left = end - Now(); left > 0 && !quit_; left = end - Now()) {
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    KeepResponsive();
  }
}

void WinPacer::KeepResponsive() {
  MSG message;
  while (!quit_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit_ = true;
      break;
    }
    // The progress page's keys (Tab, Space on Cancel, Escape) work during the run as before it.
    if (RouteKeyboard(GetAncestor(message.hwnd, GA_ROOT), nullptr, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::int64_t WinPacer::Now() { return static_cast<std::int64_t>(GetTickCount64()); }

}  // namespace zi
