// CommandLine.h — the arguments the program was started with.
#pragma once

#include "common/core/Text.h"

namespace zi {

// Every argument after the program's own name, unquoted.
StringList CommandLineArguments();

}  // namespace zi
