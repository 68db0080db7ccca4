// ConsoleCompile.cpp — wires the console compile to Win32 files, resource updates, the ZIP writer and the console.
#include "builder/win/ConsoleCompile.h"

#include "builder/core/RarArchiveLister.h"
#include "builder/core/pe/PeExecutableResources.h"
#include "builder/win/Console.h"
#include "common/core/ZipFolder.h"
#include "common/win/ModulePaths.h"
#include "common/win/WinFileSystem.h"

namespace zi {

int RunConsoleCompile(const CommandLineRequest& request) {
  WinFileSystem files;
  PeExecutableResources resources;
  TRAR rar(ExeFolder() + u"1032\\Libs\\UnRar.dll");
  RarArchiveLister archives(rar);
  ConsoleCompileContext context{ExeFolder(),
                                files,
                                resources,
                                archives,
                                [](const String& zip, const String& folder) { ZipFolder(zip, folder, u""); },
                                [](const String& line) { WriteConsoleLine(ConsoleStream::Out, line); },
                                [](const String& line) { WriteConsoleLine(ConsoleStream::Err, line); }};
  return RunCommandLineCompile({FullPath(request.ProjectFile), FullPath(request.OutputFolder)}, context);
}

}  // namespace zi
