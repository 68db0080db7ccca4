// InstallScope.cpp — the scope's names, as a project and --set give them.
#include "common/core/project/InstallScope.h"

#include <array>
#include <utility>

#include "common/core/TextCompare.h"

namespace zi {

// Turns a project's scope text into an enum value and weighs it against the scope the switches ask
// for; an empty result means unknown text from the parser, but a refused request from the chooser.
std::optional<InstallScope> ParseInstallScope(StringView value) {
  if (value.empty()) return InstallScope::AllUsers;
  constexpr std::array<std::pair<StringView, InstallScope>, 3> kNames{{
      {u"allusers", InstallScope::AllUsers},
      {u"currentuser", InstallScope::CurrentUser},
      {u"choose", InstallScope::Choose},
  }};
  for (const auto& [name, scope] : kNames) {
    if (CompareTextNoCase(value, name) == 0) return scope;
  }
  return std::nullopt;
}

std::optional<InstallScope> ScopeToInstall(StringView value, std::optional<InstallScope> requested) {
  const InstallScope scope = ParseInstallScope(value).value_or(InstallScope::AllUsers);
  if (scope == InstallScope::Choose) return requested.value_or(InstallScope::AllUsers);
  // A fixed scope refuses even a matching request: "currentuser" with CurrentUser requested gives
  // nullopt. Unknown text has become AllUsers by now, so it refuses requests too.
  if (requested) return std::nullopt;
  return scope;
}

String FixedScopeMessage(InstallScope fixed) {
  return String(u"This installer installs for ") +
         (fixed == InstallScope::CurrentUser ? u"the current user" : u"all users of this computer") +
         u" only: /allusers and /currentuser cannot be given to it.";
}

}  // namespace zi
