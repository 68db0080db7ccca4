// ConsoleCompile.h — the command-line compile with the real files, resources and console.
#pragma once

#include "builder/core/CommandLineCompile.h"

namespace zi {

// Compiles, or prints the usage for a request for help or wrong arguments; the exit code.
int RunConsoleCompile(const ParsedCommandLine& parsed);

}  // namespace zi
