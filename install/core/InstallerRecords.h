// InstallerRecords.h — what the installer learns from its install script.
#pragma once

#include <array>
#include <cstdint>

#include "ScriptLayout.h"
#include "SlotRecords.h"
#include "Text.h"

namespace zi {

// InstallPath until a script names the folder.
inline constexpr char16_t kDefaultInstallPath[] = u"Application";

struct ApplicationStruct {
  String ApplicationName;
  String InstallPath;
  std::int32_t AppicationSize = 0;  // room needed, in units of 1,048,576 bytes
  String UninstallKey;
};

struct PFeaturesStruct {
  String KeyName, DisplayName, UninstallString, DisplayIcon, ModifyPath, ProductID, Publisher, DisplayVersion, Contact,
      HelpLink, RegisteredCompany, RegisteredOwner, ReadMe, URLUpdateInformation, Comments;
};

inline constexpr std::array<String PFeaturesStruct::*, kPublishDetailCount> kPFeaturesOrder = {
    &PFeaturesStruct::KeyName,     &PFeaturesStruct::DisplayName,          &PFeaturesStruct::UninstallString,
    &PFeaturesStruct::DisplayIcon, &PFeaturesStruct::ModifyPath,           &PFeaturesStruct::ProductID,
    &PFeaturesStruct::Publisher,   &PFeaturesStruct::DisplayVersion,       &PFeaturesStruct::Contact,
    &PFeaturesStruct::HelpLink,    &PFeaturesStruct::RegisteredCompany,    &PFeaturesStruct::RegisteredOwner,
    &PFeaturesStruct::ReadMe,      &PFeaturesStruct::URLUpdateInformation, &PFeaturesStruct::Comments};

struct InstallerRecords {
  ApplicationStruct Application;
  PFeaturesStruct PFeatures;
  SlotLists Items;
  String ErrorMessage;
  bool SupportFilesMissing = false;
  bool HasLicence = false;
};

// The installer's process-wide flags.
struct RunFlags {
  bool InstallMode = true;  // false once the user accepted an uninstall
  bool LeaveWithoutPrompt = false;
  bool CancelRequested = false;
  bool NotInstalled = false;
};

}  // namespace zi
