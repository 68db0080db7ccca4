// WizardWindow.h — the installer's one window: the controls every page is made from.
#pragma once

#include <windows.h>
#include <shobjidl.h>

#include <map>

#include "common/win/ComPtr.h"
#include "common/win/GdiObjects.h"
#include "common/win/ScaledLayout.h"
#include "common/win/WindowHost.h"
#include "common/win/WindowTheme.h"
#include "install/core/wizard/WizardFlow.h"

namespace zi {

struct WizardWindowSetup {
  String WorkFolder;        // where the bundle was unpacked: the logo and the licence
  String ProposedLocation;  // the location box's first text
};

class WizardWindow : public WizardView {
 public:
  inline static constexpr int kClientWidth = 634;
  inline static constexpr int kClientHeight = 452;

  // records hold the install script, read before the window exists.
  WizardWindow(InstallerRecords& records, RunFlags& flags, WizardServices& services, WizardWindowSetup setup);

  // Creates the window, still fully transparent, and starts the 30 ms timer of the start decision.
  bool Create(HINSTANCE instance);
  HWND Handle() const { return window_; }

  void Place(Control control, int x) override;
  void SetButtonVisible(Control button, bool visible) override;
  void SetEnabled(Control control, bool enabled) override;
  void SetPageTexts(const PageTexts& texts) override;
  void SetCaption(const String& caption) override;
  void SetAgreementTicked(bool ticked) override;
  bool AgreementTicked() const override;
  void OfferStart(const String& caption) override;
  bool StartTicked() const override;
  String LocationText() const override;
  void SetLocationText(const String& text) override;
  void ShowLocation(const LocationView& view) override;
  void SetStatus(const String& text) override;
  void SetProgress(int value) override;
  void SetTaskbarProgress(int value) override;
  void MakeOpaque() override;
  void StopTimer() override;
  void SetDefaultButton(std::optional<Control> button) override;
  void ShowScope(InstallScope scope, bool elevationNeeded) override;
  void FocusOn(Control control) override;

 private:
  friend LRESULT CALLBACK WindowThunk<WizardWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();
  void CreateControls();
  void MakeFonts();
  void Rescale(int dpi, const RECT* suggested);
  void LoadPictures();
  void LoadLicence();
  void FollowTheme();
  void OnCommand(int id, int notification);
  LRESULT OnControlColour(UINT message, HDC dc, HWND control) const;
  void PaintBackground(HDC dc) const;
  HWND Item(Control control) const { return controls_.at(control); }
  void SetText(Control control, const String& text);
  void FocusFirstControl();

  HWND window_ = nullptr;
  HINSTANCE instance_ = nullptr;
  const InstallerRecords& records_;
  WizardWindowSetup setup_;
  WizardFlow flow_;
  std::map<Control, HWND> controls_;
  ScaledLayout layout_;
  FontHandle defaultFont_, titleFont_, textFont_, installFont_;
  int defaultButton_ = 0;   // the id Enter presses; 0 for none
  HWND focused_ = nullptr;  // kept while another window is in front
  BitmapHandle sidePicture_, logo_;
  WindowTheme theme_;
  bool favourable_ = false;  // the location page's verdict
  ComPtr<ITaskbarList3> taskbar_;
};

}  // namespace zi
