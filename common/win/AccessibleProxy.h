// AccessibleProxy.h — what a screen reader reads for one control: the system's own accessible object, with the
// name, role, state and rows that the window states for it.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <memory>
#include <optional>

#include "common/core/Text.h"
#include "common/win/ComPtr.h"

namespace zi {

// The rows of a list, each read as one item; indices from 0.
struct AccessibleItems {
  std::function<long()> Count = {};
  std::function<String(long)> Name = {};
  std::function<long(long)> State = {};  // STATE_SYSTEM_* flags
};

// Each part left unset is the system's own.
struct AccessibleTraits {
  std::function<String()> Name = {};
  std::optional<long> Role = {};  // ROLE_SYSTEM_*
  std::function<String()> Description = {};
  bool Hidden = false;  // read as nothing: its state says invisible
  AccessibleItems Items = {};
};

// The object that WM_GETOBJECT hands out for the control's client area; empty when the system has none.
// The traits' functions are only called while the control exists.
ComPtr<IAccessible> MakeAccessibleProxy(HWND control, std::shared_ptr<const AccessibleTraits> traits);

}  // namespace zi
