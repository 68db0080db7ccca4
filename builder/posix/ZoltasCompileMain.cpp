// ZoltasCompileMain.cpp — zoltas-compile [options] <project.QVProj> <output folder>.
#include "builder/posix/NativeCompile.h"

// Turns the arguments after the program name from UTF-8 into strings and returns the compile's
// exit code.
int main(int argc, char** argv) {
  zi::StringList arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(zi::FromUtf8(argv[i]));
  return zi::RunNativeCompiler(arguments, zi::FromUtf8(ZI_DEFAULT_RUNTIME));
}
