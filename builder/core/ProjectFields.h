// ProjectFields.h — the project values a command-line compile may override, by name.
#pragma once

#include <array>

#include "builder/core/InstallerProject.h"

namespace zi {

// The names "--set <field>=<value>" accepts, matched without regard to case: the
// application details and the publish details as the installer's records name them.
inline constexpr std::array<const char16_t*, 7 + kPublishDetailCount> kProjectFieldNames = {
    u"ApplicationName", u"PathName",     u"UninstallKey",
    u"RarFileName",     u"EulaFileName", u"LogoFileName",
    u"ExeIconFileName", u"KeyName",      u"DisplayName",
    u"UninstallString", u"DisplayIcon",  u"ModifyPath",
    u"ProductID",       u"Publisher",    u"DisplayVersion",
    u"Contact",         u"HelpLink",     u"RegisteredCompany",
    u"RegisteredOwner", u"ReadMe",       u"URLUpdateInformation",
    u"Comments"};

// The value the name stands for; none for an unknown name.
String* ProjectField(InstallerProject& project, StringView name);

}  // namespace zi
