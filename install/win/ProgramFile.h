// ProgramFile.h — starting the installed application's program file.
#pragma once

#include <optional>

#include "common/core/Text.h"

namespace zi {

// Starts the program file at its full path itself, never through a shell or the search path, in its own folder
// and with this process's rights; none when it started, else why not.
std::optional<String> StartProgramFile(const String& program);

}  // namespace zi
