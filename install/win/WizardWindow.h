// WizardWindow.h — the installer's one window.
#pragma once

#include <windows.h>

#include "InstallerRecords.h"
#include "WindowHost.h"

namespace zi {

class WizardWindow {
 public:
  inline static constexpr int kClientWidth = 634;
  inline static constexpr int kClientHeight = 452;

  // Creates and shows the window; false when the system refused it.
  bool Create(HINSTANCE instance, int showCommand);

 private:
  friend LRESULT CALLBACK WindowThunk<WizardWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();

  HWND window_ = nullptr;
  InstallerRecords records_;
};

}  // namespace zi
