// VersionStamp.h — the version information Install.EXE carries: the application's, not the runtime's.
#pragma once

#include <array>
#include <cstdint>

#include "builder/core/InstallerProject.h"

namespace zi {

struct VersionStamp {
  String ProductName;
  String CompanyName;
  String FileDescription;
  String OriginalFilename;
  std::array<std::uint16_t, 4> Version{};  // product and file version alike
};

// The first four numbers of text, 0 where it has fewer; a number beyond 65535 counts as 65535.
std::array<std::uint16_t, 4> VersionNumbers(StringView text);

// "a.b.c.d".
String VersionText(const std::array<std::uint16_t, 4>& version);

// Product name the application name, company the publisher, the version from the display
// version, description "<application name> Setup", original file name Install.EXE.
VersionStamp InstallerVersionStamp(const InstallerProject& project);

}  // namespace zi
