// DeploymentManifests.h — what a compile writes for deployment tools beside Install.EXE: a winget
// multi-file manifest (schema 1.10), an Intune detection rule as text and as a PowerShell script, and
// the install and uninstall command lines.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "builder/core/InstallerProject.h"
#include "common/core/Sha256.h"

namespace zi {

// The values a manifest needs that no project holds, set by "--set <Name>=<value>" beside the project's.
struct DeploymentValues {
  String PackageIdentifier;  // default: "<Publisher>.<Application Name>", what winget's pattern allows of each
  String InstallerUrl;       // where the published Install.EXE is downloaded from; required
  String License = u"Proprietary";
  String ShortDescription;  // default: the Comments publish detail, else the application name
};

struct DeploymentValue {
  const char16_t* Name;
  String DeploymentValues::*Value;
};

std::span<const DeploymentValue> DeploymentValueNames();
// The value of this name, in any case; none for an unknown name.
const DeploymentValue* FindDeploymentValue(StringView name);

struct GeneratedFile {
  String Name;        // in the deployment folder
  std::string Bytes;  // UTF-8
};

struct DeploymentFiles {
  std::vector<GeneratedFile> Files;
  String Problem;  // why none could be made: a value the manifest needs is missing or not allowed
};

// The files for the compiled installer whose SHA-256 is installer.
DeploymentFiles MakeDeploymentFiles(const InstallScript& project, const DeploymentValues& values,
                                    const Sha256Digest& installer);

// "<Publisher>.<Application Name>" in winget's identifier form; empty when either has nothing it allows.
String DefaultPackageIdentifier(const InstallScript& project);

}  // namespace zi
