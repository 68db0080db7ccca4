// CommandLine.h — the arguments the program was started with.
#pragma once

#include "Text.h"

namespace zi {

// Every argument after the program's own name, unquoted.
StringList CommandLineArguments();

}  // namespace zi
