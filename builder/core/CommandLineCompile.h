// CommandLineCompile.h — "Builder.exe /compile <project> <output folder>" for build servers.
#pragma once

#include <functional>
#include <optional>

#include "builder/core/ArchiveLister.h"
#include "builder/core/CompileProject.h"

namespace zi {

inline constexpr char16_t kCompileSwitch[] = u"/compile";

struct CommandLineRequest {
  String ProjectFile;
  String OutputFolder;
};

// The compile request when the arguments (program name excluded) ask for one.
std::optional<CommandLineRequest> ParseCompileRequest(const StringList& arguments);

struct ConsoleCompileContext {
  String ExeFolder;
  FileSystem& Files;
  ExecutableResources& Resources;
  ArchiveLister& Archives;  // reads the project's archive with the builder's library
  std::function<void(const String& zipFile, const String& sourceFolder)> ZipFolder;
  std::function<void(const String& line)> Out;
  std::function<void(const String& line)> Err;
};

// Loads the project, prints the report's errors, those about its archive included (exit code 1, nothing written)
// or warnings, compiles into the folder and prints Install.EXE's path; 0 on success.
int RunCommandLineCompile(const CommandLineRequest& request, ConsoleCompileContext& context);

}  // namespace zi
