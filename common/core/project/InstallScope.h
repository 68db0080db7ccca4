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

// The scope an installer of the project's value installs in: all users for a value it does not know,
// and, until the user can choose, for "choose".
InstallScope ScopeToInstall(StringView value);

}  // namespace zi
