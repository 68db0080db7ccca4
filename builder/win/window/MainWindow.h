// MainWindow.h — the builder's one window: the frame that holds every part and forwards their events.
#pragma once

#include <windows.h>

#include "builder/core/ProjectCommands.h"
#include "builder/core/RarArchiveLister.h"
#include "builder/win/window/BuilderFonts.h"
#include "builder/win/window/CompileAndUpdate.h"
#include "builder/win/window/DetailsPage.h"
#include "builder/win/window/ExplorerPage.h"
#include "builder/win/window/HeaderBand.h"
#include "builder/win/window/ItemPages.h"
#include "builder/win/window/OptionsStrip.h"
#include "builder/win/window/ProjectPages.h"
#include "builder/win/window/PublishGrid.h"
#include "builder/win/window/ReportPage.h"
#include "builder/win/window/Shortcuts.h"
#include "builder/win/window/StatusBar.h"
#include "builder/win/window/WinFileDialogs.h"
#include "common/win/WinFileSystem.h"
#include "common/win/ScaledLayout.h"
#include "common/win/WinPrompts.h"
#include "common/win/WindowHost.h"
#include "common/win/WindowTheme.h"

namespace zi {

// The window class keeps the name that the end-to-end tests and desktop automation find the builder by.
inline constexpr wchar_t kBuilderWindowClass[] = L"TForm1";

// Holds the whole builder in one object: the window's parts, the project being edited and the
// services that work on it. Messages reach the private handlers through WindowThunk, and the
// builder answers through the BuilderWindowView overrides, which write to the parts. Create has to
// come first, as the parts have no controls until WM_CREATE is handled. Declaration order matters:
// members are built top down and destroyed bottom up, so a member passed to another's constructor
// stands above it.
class MainWindow : public BuilderWindowView {
 public:
  // Client size in pixels at 96 DPI; at 192 DPI the inside of the window is 1604 by 1120.
  inline static constexpr int kClientWidth = 802;
  inline static constexpr int kClientHeight = 560;

  // firstArgument: the project named on the command line, or empty.
  explicit MainWindow(String firstArgument);

  // Creates and shows the window; false when the system refused it.
  bool Create(HINSTANCE instance, int showCommand);
  // Null until Create has made the window.
  HWND Handle() const { return window_; }
  HACCEL Shortcuts() const { return shortcuts_.get(); }

  void ShowTitle(const String& title) override;
  void ShowDetail(DetailBox box, const String& text) override;
  void ShowInstallScope(std::optional<size_t> choice) override;
  void ShowInstallerLanguage(std::optional<size_t> choice) override;
  void ShowMainProgramChoices(const StringList& choices) override;
  void ShowMainProgram(std::optional<size_t> choice) override;
  void ShowPublishDetail(size_t row, const String& value) override;
  void ShowDisplayIconChoices(const StringList& choices) override;
  void ShowArchiveFiles(const StringList& rows, const String& totalFiles, const String& archiveSize) override;
  void ShowPage(int page) override;

 private:
  // Lets the window procedure reach the private HandleMessage.
  friend LRESULT CALLBACK WindowThunk<MainWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();
  void OnPaint();
  void OnCommand(int id, int notification);
  void OnNotify(const NMHDR& header);
  LRESULT OnControlColour(UINT message, HDC dc, HWND control) const;
  void PaintBackground(HDC dc) const;
  void MakeImages(int dpi);
  void FollowTheme();
  void Run(GeneralCommand command);
  bool RunShortcut(int id);
  void GoToPage(int page);
  LRESULT DefaultButton() const;
  void Rescale(int dpi, const RECT* suggested);

  HWND window_ = nullptr;
  // Handed to KeepFocusOnActivate on WM_ACTIVATE, so that the focus can return to the same control
  // when the window is active again.
  HWND focused_ = nullptr;
  String firstArgument_;
  ScaledLayout layout_;
  ShortcutTable shortcuts_;
  BuilderFonts fonts_;
  WindowTheme theme_;
  // report_ and status_ are given the bare handle, so they need it again each time this is
  // replaced.
  ImageListHandle images_;
  HeaderBand header_;
  OptionsStrip options_;
  ProjectPages pages_;
  DetailsPage details_;
  ExplorerPage explorer_;
  PublishGrid publish_;
  ItemPages items_;
  ReportPage report_;
  StatusBar status_;

  // builder_ works on this one project, and Run hands the same object to services_ for compiling.
  InstallerProject project_;
  WinPrompts prompts_;
  WinFileDialogs dialogs_;
  WinFileSystem files_;
  // Made from a library path in the program's own folder; lister_ is built on it and so is
  // declared after it.
  TRAR rar_;
  RarArchiveLister lister_;
  BuilderWindow builder_;
  ProjectCommands commands_;
  CompileAndUpdate services_;
};

}  // namespace zi
