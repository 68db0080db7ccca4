// ShellCommandRunner.h — a command line run through /bin/sh -c, its output captured.
#pragma once

#include "builder/core/CommandRunner.h"

namespace zi {

class ShellCommandRunner : public CommandRunner {
 public:
  CommandResult Run(const String& commandLine) override;
  // Inside double quotes the shell still expands $, ` and \, and " ends the quotes.
  String InQuotes(const String& path) const override;
};

}  // namespace zi
