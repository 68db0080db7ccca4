// WinPacer.cpp — pauses timed by the performance counter, waiting on the message queue in between.
#include "install/win/wizard/WinPacer.h"

#include <windows.h>

#include "common/win/WindowHost.h"

namespace zi {

WinPacer::WinPacer()
    : keeper_([this] { return Microseconds(); }, [this](std::int64_t us) { return WaitAtMost(us); }) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  ticksPerSecond_ = frequency.QuadPart;
}

std::int64_t WinPacer::Microseconds() const {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return counter.QuadPart / ticksPerSecond_ * 1'000'000 + counter.QuadPart % ticksPerSecond_ * 1'000'000 / ticksPerSecond_;
}

// The wait is rounded up to whole milliseconds; what it overruns comes off the next pauses.
bool WinPacer::WaitAtMost(std::int64_t microseconds) {
  const auto milliseconds = static_cast<DWORD>((microseconds + 999) / 1000);
  MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  KeepResponsive();
  return !quit_;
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

}  // namespace zi
