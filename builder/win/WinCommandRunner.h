// WinCommandRunner.h — a command line run as its own process with no console window, its output captured.
#pragma once

#include "builder/core/CommandRunner.h"

namespace zi {

class WinCommandRunner : public CommandRunner {
 public:
  CommandResult Run(const String& commandLine) override;
  // A Windows path holds no double quote, so it stands inside quotes as it is.
  String InQuotes(const String& path) const override { return path; }
};

}  // namespace zi
