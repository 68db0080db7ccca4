// CommandLineCompile.h — the compile without the window, for build servers: "Builder.exe /compile" and
// the native zoltas-compile share the arguments, the messages and the exit codes.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "builder/core/ArchiveLister.h"
#include "builder/core/CommandRunner.h"
#include "builder/core/CompileProject.h"
#include "builder/core/DeploymentManifests.h"

namespace zi {

inline constexpr char16_t kCompileSwitch[] = u"/compile";

inline constexpr int kExitCompiled = 0;
inline constexpr int kExitFailed = 1;      // the project or the compile failed; --verify: the files differ
inline constexpr int kExitWrongUsage = 2;  // wrong arguments; the usage was printed

enum class CompilerProgram { Builder, Native };

struct FieldSetting {
  String Field;
  String Value;
};

struct PathMapping {
  String WindowsPrefix;
  String Folder;
};

struct CommandLineRequest {
  String ProjectFile;
  String OutputFolder;
  std::vector<FieldSetting> Settings;  // in the order given; a later one wins
  std::optional<String> SignCommand;
  // Where the deployment files go (DeploymentManifests.h), and the values they take from --set.
  std::optional<String> WingetFolder;
  DeploymentValues Deployment;
  // A published installer to compare with a rebuild of the project instead of writing one.
  std::optional<String> VerifyFile;
  // Only the native compiler's.
  std::optional<String> RuntimeFolder;
  std::vector<PathMapping> Maps;
};

struct ParsedCommandLine {
  enum class Kind { Compile, Help, Wrong };
  Kind What = Kind::Wrong;
  CommandLineRequest Request;
  String Problem;  // what is wrong, for Kind::Wrong
};

// Builder.exe's arguments (program name excluded): none when they ask for the window.
std::optional<ParsedCommandLine> ParseBuilderCommandLine(const StringList& arguments);
// zoltas-compile's arguments (program name excluded).
ParsedCommandLine ParseNativeCommandLine(const StringList& arguments);

// The usage text, one entry per line.
StringList CompileUsage(CompilerProgram program);

using ConsoleLine = std::function<void(const String& line)>;
using CompileRequest = std::function<int(const CommandLineRequest& request)>;

// Hands a compile request to compile; prints the usage to out for a request for help, or what is
// wrong and the usage to err for wrong arguments. The exit code.
int AnswerCommandLine(const ParsedCommandLine& parsed, CompilerProgram program, const CompileRequest& compile,
                      const ConsoleLine& out, const ConsoleLine& err);

struct ConsoleCompileContext {
  String ExeFolder;
  FileSystem& Files;
  ExecutableResources& Resources;
  ArchiveLister& Archives;  // reads the project's archive with the builder's library
  ConsoleLine Out;
  ConsoleLine Err;
  // Runs the sign command.
  CommandRunner* Commands;
  // The installation's own sign command (Builder.ini); --sign replaces it.
  String ConfiguredSignCommand;
  // The path the system opens for a path as the compile names it (on Windows the same path).
  std::function<String(const String& path)> LocalPath;
};

// Loads the project, applies the settings, prints the report's errors, those about its archive
// and the other files it names included (exit code 1, nothing written) or warnings, compiles into
// the folder, signs, and prints Install.EXE's path; with --winget, then writes the deployment files
// for the signed Install.EXE (a value they need missing: exit code 1 before anything is written).
// 0 on success. With --verify, the project is compiled into the working folder instead, each file the
// compile would sign given the signature its namesake in the published installer's bundle carries, and
// the rebuild compared with the published installer: 0 when equal, 1 with the first differing region.
int RunCommandLineCompile(const CommandLineRequest& request, ConsoleCompileContext& context);

}  // namespace zi
