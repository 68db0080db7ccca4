// MainWindow.cpp — creation and lifetime of the builder's window.
#include "MainWindow.h"

#include "WinText.h"

namespace zi {

// Creates the builder's window, shows it and answers its messages. Create passes this object along
// with the window procedure, which leads messages to HandleMessage; WM_CREATE resets the project
// and sets the title derived from it, and WM_DESTROY posts the quit message that ends the message
// loop.
bool MainWindow::Create(HINSTANCE instance, int showCommand) {
  const HWND window = CreateFixedWindow(instance, L"TForm1", L"", kClientWidth, kClientHeight,
                                        GetSysColorBrush(COLOR_BTNFACE), &WindowThunk<MainWindow>, this);
  if (!window) return false;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return true;
}

void MainWindow::OnCreate() {
  ResetProject(project_);
  SetWindowTextW(window_, W(BuilderWindowTitle(project_)));
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

}  // namespace zi
