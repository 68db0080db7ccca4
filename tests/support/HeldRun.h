// HeldRun.h — holds on the run of the installer a test starts next, at statuses it names, for the end-to-end tests.
#pragma once

#include <windows.h>

#include "common/core/Text.h"
#include "common/win/KernelHandle.h"
#include "common/win/WinText.h"
#include "install/win/wizard/RunHold.h"

namespace zi::test {

// The run of the installer started next is held at each of these statuses until released; the holds end
// with the object.
class HeldRun {
 public:
  explicit HeldRun(const StringList& statuses) : release_(CreateEventW(nullptr, FALSE, FALSE, kRunHoldRelease)) {
    String list;
    for (const String& status : statuses) list += (list.empty() ? u"" : u"|") + status;
    SetEnvironmentVariableW(kRunHoldAt, W(list));
  }
  ~HeldRun() { SetEnvironmentVariableW(kRunHoldAt, nullptr); }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  void Release() const { SetEvent(release_.get()); }

 private:
  KernelHandle release_;
};

}  // namespace zi::test
