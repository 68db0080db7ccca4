// MainProgram.h — the application's main program: the file the complete page offers to start.
#pragma once

#include "common/core/Text.h"

namespace zi {

// A program below the install folder: a name the installer would write there (CheckEntryName) that ends
// in ".exe", in any case. Only a program is started: a document would open through its association,
// a script through a shell.
bool IsMainProgramName(StringView name);

}  // namespace zi
