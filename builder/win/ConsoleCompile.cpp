// ConsoleCompile.cpp — wires the console compile to Win32 files, resource updates, the ZIP writer and the console.
#include "ConsoleCompile.h"

#include "Console.h"
#include "ModulePaths.h"
#include "PeExecutableResources.h"
#include "WinFileSystem.h"
#include "ZipFolder.h"

namespace zi {

int RunConsoleCompile(const CommandLineRequest& request) {
  WinFileSystem files;
  PeExecutableResources resources;
  ConsoleCompileContext context{ExeFolder(),
                                files,
                                resources,
                                [](const String& zip, const String& folder) { ZipFolder(zip, folder, u""); },
                                [](const String& line) { WriteConsoleLine(ConsoleStream::Out, line); },
                                [](const String& line) { WriteConsoleLine(ConsoleStream::Err, line); }};
  return RunCommandLineCompile({FullPath(request.ProjectFile), FullPath(request.OutputFolder)}, context);
}

}  // namespace zi
