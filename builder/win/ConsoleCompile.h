// ConsoleCompile.h — the command-line compile with the real files, resources and console.
#pragma once

#include "builder/core/CommandLineCompile.h"

namespace zi {

int RunConsoleCompile(const CommandLineRequest& request);

}  // namespace zi
