// InstallMain.cpp — the installer's program start: the window and its message loop.
#include <windows.h>

#include "WizardWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  zi::InitialiseCommonControls();
  zi::WizardWindow window;
  if (!window.Create(instance, showCommand)) return 1;
  return zi::RunMessageLoop();
}
