// ConsoleCompile.cpp — wires the console compile to Win32 files, resource updates, the ZIP writer, the
// sign command and the console.
#include "builder/win/ConsoleCompile.h"

#include <windows.h>

#include "builder/core/RarArchiveLister.h"
#include "builder/core/pe/PeExecutableResources.h"
#include "builder/win/Console.h"
#include "builder/win/WinCommandRunner.h"
#include "common/core/project/BundleLayout.h"
#include "common/win/ModulePaths.h"
#include "common/win/WinFileSystem.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

// Runs the command-line compile with the Windows implementations of files, archives and commands.
// RunConsoleCompile hands the parsed arguments to AnswerCommandLine with Compile as the callback;
// Compile builds the context on its stack and passes it to RunCommandLineCompile, whose result
// becomes the exit code. Messages go through Out and Err to the console streams.
constexpr DWORD kLongestSignCommand = 8192;

void Out(const String& line) { WriteConsoleLine(ConsoleStream::Out, line); }
void Err(const String& line) { WriteConsoleLine(ConsoleStream::Err, line); }

// [Sign] Command= in Builder.ini beside Builder.exe; empty when not set.
String ConfiguredSignCommand() {
  std::wstring command(kLongestSignCommand, L'\0');
  const String ini = ExeFolder() + u"Builder.ini";
  // The call returns the number of characters copied without the terminator, so the resize cuts
  // the buffer to the command itself.
  command.resize(GetPrivateProfileStringW(L"Sign", L"Command", L"", command.data(), kLongestSignCommand, W(ini)));
  return FromW(command.c_str());
}

int Compile(const CommandLineRequest& request) {
  WinFileSystem files;
  PeExecutableResources resources;
  TRAR rar(ExeFolder() + kBuilderLibrary);
  RarArchiveLister archives(rar);
  WinCommandRunner commands;
  // Paths here are Windows paths already, so the last member, the path translation, returns its
  // argument unchanged.
  ConsoleCompileContext context{ExeFolder(),
                                files,
                                resources,
                                archives,
                                Out,
                                Err,
                                &commands,
                                ConfiguredSignCommand(),
                                [](const String& path) { return path; }};
  // The request arrives const, so a copy takes the full paths while the other options pass through
  // untouched.
  CommandLineRequest full = request;
  full.ProjectFile = FullPath(request.ProjectFile);
  full.OutputFolder = FullPath(request.OutputFolder);
  return RunCommandLineCompile(full, context);
}

}  // namespace

int RunConsoleCompile(const ParsedCommandLine& parsed) {
  return AnswerCommandLine(parsed, CompilerProgram::Builder, Compile, Out, Err);
}

}  // namespace zi
