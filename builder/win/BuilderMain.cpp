// BuilderMain.cpp — the builder's program start: a command-line compile, or the window and its message loop.
#include <windows.h>

#include "builder/win/ConsoleCompile.h"
#include "builder/win/window/MainWindow.h"
#include "common/win/ComApartment.h"
#include "common/win/CommandLine.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  const zi::StringList arguments = zi::CommandLineArguments();
  // The command line never opens a window, so a build server is never left waiting on one.
  if (const auto parsed = zi::ParseBuilderCommandLine(arguments)) {
    return zi::RunConsoleCompile(*parsed);
  }
  const zi::ComApartment com;
  zi::InitialiseCommonControls();
  zi::MainWindow window(arguments.empty() ? zi::String{} : arguments.front());
  if (!window.Create(instance, showCommand)) return 1;
  return zi::RunMessageLoop(window.Handle(), window.Shortcuts());
}
