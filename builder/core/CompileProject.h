// CompileProject.h — turning the current project into Install.EXE.
#pragma once

#include <functional>
#include <optional>

#include "builder/core/ExecutableResources.h"
#include "builder/core/InstallerProject.h"
#include "builder/core/ValidationReport.h"
#include "common/core/FileSystem.h"
#include "common/core/Prompts.h"

namespace zi {

// Everything a compile touches besides the project.
struct CompileContext {
  String ExeFolder;  // the builder's folder, ending in a backslash
  FileSystem& Files;
  ExecutableResources& Resources;
  Prompts& Ask;
  std::function<void(const String& folder)> OpenFolder;
  std::function<void(int milliseconds)> Wait;
  // Signs a file in place once its bytes are final: the runtime copy that goes into the bundle,
  // the bundled library and Install.EXE. The reason when it failed; not set, nothing is signed.
  std::function<std::optional<String>(const String& file)> Sign;
};

enum class CompileOutcome { Refused, Cancelled, Failed, Compiled };

struct CompileResult {
  CompileOutcome Outcome;
  String InstallFile;  // when compiled
  String Message;      // the text shown for a refusal or a failure
};

// Windows loads no executable image of 2 GiB or more, so Install.EXE must stay below it.
inline constexpr std::uint64_t kLargestInstaller = (std::uint64_t{1} << 31) - 1;

// Refuses a project whose report has errors, assembles the bundle, stores it in a copy of the runtime
// and writes Install.EXE into the folder the author chooses. Every step is
// checked: a failure says which file, writes no Install.EXE and removes the
// working files.
CompileResult CompileProject(const InstallerProject& project, const ProjectReport& report, CompileContext& context);

// True for a drive root such as "X:\" once runs of backslashes are tidied.
bool IsDriveRoot(const String& folder);

// Install.EXE in the chosen folder.
String InstallerFileIn(const String& folder);

}  // namespace zi
