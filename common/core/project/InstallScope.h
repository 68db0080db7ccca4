// InstallScope.h — for whom a product installs: every user of the machine (with administrator
// rights), the current user alone (without them), or as the user starting the installer chooses.
#pragma once

#include <optional>

#include "common/core/Text.h"

namespace zi {

enum class InstallScope { AllUsers, CurrentUser, Choose };

// The project's value: empty (all users, as before the choice existed), "allusers", "currentuser" or
// "choose", in any case; none for anything else.
std::optional<InstallScope> ParseInstallScope(StringView value);

inline bool IsInstallScopeName(StringView value) { return ParseInstallScope(value).has_value(); }

}  // namespace zi
