// BuilderMain.cpp — the builder's program start: a command-line compile, or the window and its message loop.
#include <windows.h>

#include "CommandLine.h"
#include "ConsoleCompile.h"
#include "MainWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  if (const auto request = zi::ParseCompileRequest(zi::CommandLineArguments())) {
    return zi::RunConsoleCompile(*request);
  }
  zi::InitialiseCommonControls();
  zi::MainWindow window;
  if (!window.Create(instance, showCommand)) return 1;
  return zi::RunMessageLoop();
}
