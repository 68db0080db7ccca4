// CommandRunner.h — running an outside command line (the sign command), behind an interface.
#pragma once

#include <string>

#include "common/core/Text.h"

namespace zi {

struct CommandResult {
  bool Started = false;
  int ExitCode = -1;
  std::string Output;  // standard output and error together, as the command wrote them
};

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Natively through the shell; on Windows as a process of its own with no console window.
  virtual CommandResult Run(const String& commandLine) = 0;
  // The text that stands for a file path inside double quotes on this command line.
  virtual String InQuotes(const String& path) const = 0;
};

}  // namespace zi
