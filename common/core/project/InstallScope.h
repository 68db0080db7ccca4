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

// The scope an installer of the project's value installs in, given the scope its switches ask for:
// that one where the project lets the user choose, else all users; the project's own where it is
// fixed (all users for a value the installer does not know). None when the switches ask for a scope
// that is fixed.
std::optional<InstallScope> ScopeToInstall(StringView value, std::optional<InstallScope> requested);

// Why the switches cannot choose on an installer whose scope is fixed.
String FixedScopeMessage(InstallScope fixed);

}  // namespace zi
