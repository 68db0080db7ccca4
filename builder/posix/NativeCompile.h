// NativeCompile.h — zoltas-compile: the command-line compile over the native file system.
#pragma once

#include "builder/core/CommandLineCompile.h"

namespace zi {

// Parses the arguments (program name excluded) and compiles; the exit code. Without --runtime
// the builder installation in defaultRuntime is used.
int RunNativeCompiler(const StringList& arguments, const String& defaultRuntime);

}  // namespace zi
