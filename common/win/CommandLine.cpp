// CommandLine.cpp — CommandLineToArgvW over the process's command line.
#include "common/win/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "common/win/WinText.h"

namespace zi {

StringList CommandLineArguments() {
  int count = 0;
  const std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
  StringList arguments;
  for (int i = 1; argv && i < count; ++i) arguments.push_back(FromW(argv.get()[i]));
  return arguments;
}

}  // namespace zi
