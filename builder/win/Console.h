// Console.h — lines to the standard output and error of the GUI program, for the command-line compile.
#pragma once

#include "common/core/Text.h"

namespace zi {

enum class ConsoleStream { Out, Err };

// To a console as text, to a pipe or file as UTF-8; a builder started from
// cmd.exe writes to the console it was started from.
void WriteConsoleLine(ConsoleStream stream, const String& line);

}  // namespace zi
