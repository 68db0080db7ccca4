// RunHold.h — the holds an end-to-end test puts on the wizard's run, to act at given moments of it.
#pragma once

#include "install/core/run/RunServices.h"

namespace zi {

// ZI_HOLD_RUN_AT lists status texts, separated by "|": the run waits at the first status that starts with
// the first of them, then at the first after it that starts with the second, and so on, its window still
// answering, each time until the auto-reset event named kRunHoldRelease is set. Unset, the page is shown as
// it is.
inline constexpr wchar_t kRunHoldAt[] = L"ZI_HOLD_RUN_AT";
inline constexpr wchar_t kRunHoldRelease[] = L"ZoltaRunHoldRelease";

class RunHold : public RunView {
 public:
  RunHold(RunView& page, Pacer& pacer);
  void Status(const String& text) override;
  void Progress(int value) override { page_.Progress(value); }
  void Uncancellable() override { page_.Uncancellable(); }
  void Finished(bool success) override { page_.Finished(success); }

 private:
  void WaitForRelease();

  RunView& page_;
  Pacer& pacer_;
  StringList heldAt_;  // the statuses still to hold at, in their order
};

}  // namespace zi
