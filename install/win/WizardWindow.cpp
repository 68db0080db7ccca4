// WizardWindow.cpp — creation and lifetime of the installer's window.
#include "WizardWindow.h"

#include "WinText.h"

namespace zi {

bool WizardWindow::Create(HINSTANCE instance, int showCommand) {
  const HWND window = CreateFixedWindow(instance, L"TInstallerForm", L"Form1", kClientWidth, kClientHeight,
                                        static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                                        &WindowThunk<WizardWindow>, this);
  if (!window) return false;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return true;
}

void WizardWindow::OnCreate() {
  SetWindowTextW(window_, W(records_.Application.ApplicationName + u" Installation"));
}

LRESULT WizardWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
