// BuilderMain.cpp — the builder's program start: a command-line compile, or the window and its message loop.
#include <windows.h>

#include "builder/win/ConsoleCompile.h"
#include "builder/win/window/MainWindow.h"
#include "common/win/ComApartment.h"
#include "common/win/CommandLine.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  const zi::StringList arguments = zi::CommandLineArguments();
  if (const auto request = zi::ParseCompileRequest(arguments)) {
    return zi::RunConsoleCompile(*request);
  }
  const zi::ComApartment com;
  zi::InitialiseCommonControls();
  zi::MainWindow window(arguments.empty() ? zi::String{} : arguments.front());
  if (!window.Create(instance, showCommand)) return 1;
  return zi::RunMessageLoop(window.Handle(), window.Shortcuts());
}
