// MainWindow.h — the builder's one window, TForm1.
#pragma once

#include <windows.h>

#include "InstallerProject.h"
#include "WindowHost.h"

namespace zi {

class MainWindow {
 public:
  inline static constexpr int kClientWidth = 802;
  inline static constexpr int kClientHeight = 560;

  // Creates and shows the window; false when the system refused it.
  bool Create(HINSTANCE instance, int showCommand);

 private:
  friend LRESULT CALLBACK WindowThunk<MainWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();

  HWND window_ = nullptr;
  InstallerProject project_;
};

}  // namespace zi
