// RunHold.cpp — the run held on the window's thread, whose messages are handled meanwhile.
#include "install/win/wizard/RunHold.h"

#include <windows.h>

#include <algorithm>

#include "common/win/KernelHandle.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

StringList HeldAt() {
  wchar_t value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(kRunHoldAt, value, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  StringList statuses;
  const String list = FromW(value);
  for (size_t from = 0, to = 0; from <= list.size(); from = to + 1) {
    to = std::min(list.find(u'|', from), list.size());
    statuses.push_back(list.substr(from, to - from));
  }
  return statuses;
}

}  // namespace

RunHold::RunHold(RunView& page, Pacer& pacer) : page_(page), pacer_(pacer), heldAt_(HeldAt()) {}

void RunHold::Status(const String& text) {
  page_.Status(text);
  if (heldAt_.empty() || !text.starts_with(heldAt_.front())) return;
  heldAt_.erase(heldAt_.begin());
  WaitForRelease();
}

// Without the event no test waits to release the run, which goes on.
void RunHold::WaitForRelease() {
  const KernelHandle release(OpenEventW(SYNCHRONIZE, FALSE, kRunHoldRelease));
  if (!release) return;
  const HANDLE handle = release.get();
  while (MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0 + 1) {
    pacer_.KeepResponsive();
  }
}

}  // namespace zi
