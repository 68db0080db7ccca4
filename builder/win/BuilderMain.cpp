// BuilderMain.cpp — the builder's program start: the window and its message loop.
#include <windows.h>

#include "MainWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  zi::InitialiseCommonControls();
  zi::MainWindow window;
  if (!window.Create(instance, showCommand)) return 1;
  return zi::RunMessageLoop();
}
