// WinPacer.cpp — Sleep(1) and a message pump, PausePasses(ms) times.
#include "install/win/WinPacer.h"

#include <windows.h>

#include "common/win/WindowHost.h"

namespace zi {

void WinPacer::Pause(int milliseconds) {
  for (int pass = 0; pass < PausePasses(milliseconds); ++pass) {
    Sleep(1);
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
}

}  // namespace zi
