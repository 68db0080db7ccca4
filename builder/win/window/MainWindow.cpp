// MainWindow.cpp — creating the parts in place, and routing each message to the part it concerns.
#include "builder/win/window/MainWindow.h"

#include <windowsx.h>

#include "common/core/project/BundleLayout.h"
#include "common/win/Dpi.h"
#include "common/win/ModulePaths.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

// Joins the parts of the builder window: Windows messages come in at HandleMessage and go to the
// page or strip they concern, and commands from the options strip or the keyboard meet in Run. In
// the other direction the builder calls the Show methods, which pass text and choices on to the
// pages. OnCreate builds the parts in a fixed order; Rescale and FollowTheme later renew pictures,
// sizes and colours in place. Closing goes through WM_CLOSE, where commands_ may refuse it.
constexpr char16_t kApplicationTitle[] = u"Zolta Installer Builder";
// Posted by OnCreate, so that the start-up update check begins once the window shows.
constexpr UINT kStartQuietCheck = WM_APP + 2;

}  // namespace

// Members are set up in the order the class declares them, not the order written here. The fonts
// start at the system's DPI and the prompts without an owner; OnCreate replaces both once the
// window exists.
MainWindow::MainWindow(String firstArgument)
    : firstArgument_(std::move(firstArgument)),
      shortcuts_(MakeShortcuts()),
      fonts_(SystemDpi()),
      header_(theme_),
      options_(fonts_, theme_, [this](GeneralCommand command) { Run(command); }),
      pages_(fonts_, theme_),
      prompts_(nullptr, kApplicationTitle),
      rar_(ExeFolder() + kBuilderLibrary),
      lister_(rar_),
      builder_(project_, {*this, report_, items_, prompts_, dialogs_, lister_, files_}),
      commands_(builder_, prompts_, dialogs_, files_),
      services_(prompts_, [this] { commands_.AskSaveChanges(); }) {}

bool MainWindow::Create(HINSTANCE instance, int showCommand) {
  // WM_CREATE arrives during this call, so OnCreate has built the controls before the window is
  // shown and the focus is set.
  const HWND window = CreateFixedWindow(instance, kBuilderWindowClass, L"", kClientWidth, kClientHeight,
                                        GetSysColorBrush(COLOR_BTNFACE), &WindowThunk<MainWindow>, this);
  if (!window) return false;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  SetFocus(GetDlgItem(window, DetailsPage::kFirstId));
  return true;
}

// The DPI comes first, since fonts, images and control places depend on it. The theme is loaded
// before MakeImages and header_.Create, which draw with its colours, and pages_ is created before
// the pages that add their controls to it.
void MainWindow::OnCreate() {
  prompts_.SetOwner(window_);
  dialogs_.SetOwner(window_);
  const int dpi = DpiOf(window_);
  layout_.SetDpi(dpi);
  fonts_ = BuilderFonts(dpi);
  ResizeFixedWindow(window_, kClientWidth, kClientHeight, dpi);
  ShowKeyboardCues(window_);
  theme_.Load(window_);
  MakeImages(dpi);
  header_.Create(window_, fonts_, layout_);
  options_.Create(window_, layout_);
  pages_.Create(window_, layout_);
  details_.Create(pages_);
  explorer_.Create(pages_);
  publish_.Create(pages_, builder_);
  items_.Create(pages_);
  report_.Create(pages_, images_.get());
  status_.Create(window_, fonts_.Normal.get(), images_.get(), dpi);
  status_.ShowTheme(theme_);
  theme_.Dress(window_);
  // Comes after the parts are built, as the Show methods it may lead to write to their controls.
  commands_.Start(firstArgument_);
  PostMessageW(window_, kStartQuietCheck, 0, 0);
}

void MainWindow::Run(GeneralCommand command) {
  switch (command) {
    case GeneralCommand::New:
      return commands_.NewProject();
    case GeneralCommand::Open:
      return commands_.OpenProject();
    case GeneralCommand::Save:
      commands_.SaveProject();
      return;
    case GeneralCommand::Compile:
      // The check runs first, so that Compile is handed the session's report as it stands
      // afterwards.
      builder_.Session().CheckBeforeCompile();
      return services_.Compile(project_, builder_.Session().Report());
    case GeneralCommand::CheckForUpdates:
      return services_.CheckNow(window_);
    case GeneralCommand::Exit:
      // Posted rather than destroying the window, so that Exit too passes through ConfirmQuit.
      PostMessageW(window_, WM_CLOSE, 0, 0);
      return;
  }
}

bool MainWindow::RunShortcut(int id) {
  const auto shortcut = ShortcutOf(id);
  if (!shortcut) return false;
  if (shortcut->Command) Run(*shortcut->Command);
  if (shortcut->Page) GoToPage(*shortcut->Page);
  // kPageCount is added because % keeps the sign of a negative number: from page 0 a step of -1
  // gives kPageCount - 1, the last page, instead of -1.
  if (shortcut->Step) GoToPage((pages_.Current() + shortcut->Step + kPageCount) % kPageCount);
  return true;
}

// A page chosen from the keyboard; the focus follows it unless it is on the tabs or outside the pages.
void MainWindow::GoToPage(int page) {
  if (page == pages_.Current()) return;
  // Asked before the switch, while the old page's control still has the focus; a negative answer
  // leaves the focus where it is.
  const int focusedPage = pages_.PageOf(GetFocus());
  pages_.Show(page);
  builder_.PageChanged(page);
  if (focusedPage < 0) return;
  // The search starts at the tabs, so it finds the next control that takes Tab; the tabs get the
  // focus if there is none.
  const HWND first = GetNextDlgTabItem(window_, pages_.Tabs(), FALSE);
  SetFocus(first ? first : pages_.Tabs());
}

// Enter presses the focused push button; elsewhere the item pages' Add or Update button.
LRESULT MainWindow::DefaultButton() const {
  const HWND button = items_.ButtonOf(pages_.Current());
  return DefaultButtonReply(window_, button ? GetDlgCtrlID(button) : 0);
}

// Every size, font and picture again from its 96-DPI value.
void MainWindow::Rescale(int dpi, const RECT* suggested) {
  const int old = layout_.Dpi();
  layout_.SetDpi(dpi);
  ResizeFixedWindow(window_, kClientWidth, kClientHeight, dpi, suggested);
  BuilderFonts next(dpi);
  // The controls get the new fonts while the old ones still exist; only then does fonts_ let the
  // old ones go.
  ReplaceFonts(window_, fonts_.PairedWith(next));
  fonts_ = std::move(next);
  MakeImages(dpi);
  report_.SetImages(images_.get());
  header_.Rescale(dpi);
  options_.Rescale(dpi);
  pages_.Rescale();
  layout_.Apply();
  // Takes both DPIs to convert the column widths from one to the other; hence old is read before
  // SetDpi.
  RescaleListColumns(window_, old, dpi);
  publish_.FitKeyColumn();
  status_.Rescale(images_.get(), dpi);
  InvalidateRect(window_, nullptr, TRUE);
}

// Replaces images_, so Rescale and FollowTheme must hand the new list to report_ and status_,
// which were given the earlier one.
void MainWindow::MakeImages(int dpi) {
  images_ = MakeIndicatorImages(Scaled(16, dpi), theme_.PictureOn(ColourRole::Field, ColourRole::FieldText));
}

// The user changed the app theme or high contrast while the window is open: every colour and picture again.
void MainWindow::FollowTheme() {
  const int dpi = layout_.Dpi();
  theme_.Load(window_);
  theme_.Dress(window_);
  MakeImages(dpi);
  report_.SetImages(images_.get());
  header_.Rescale(dpi);
  options_.Rescale(dpi);
  pages_.Rescale();
  status_.Rescale(images_.get(), dpi);
  status_.ShowTheme(theme_);
  Repaint(window_);
}

void MainWindow::ShowTitle(const String& title) { SetWindowTextW(window_, W(title)); }
void MainWindow::ShowDetail(DetailBox box, const String& text) { details_.Show(box, text); }
void MainWindow::ShowInstallScope(std::optional<size_t> choice) { details_.ShowScope(choice); }
void MainWindow::ShowInstallerLanguage(std::optional<size_t> choice) { details_.ShowLanguage(choice); }
void MainWindow::ShowMainProgramChoices(const StringList& choices) { details_.ShowMainProgramChoices(choices); }
void MainWindow::ShowMainProgram(std::optional<size_t> choice) { details_.ShowMainProgram(choice); }
void MainWindow::ShowPublishDetail(size_t row, const String& value) { publish_.ShowValue(row, value); }
void MainWindow::ShowDisplayIconChoices(const StringList& choices) { publish_.ShowDisplayIconChoices(choices); }
void MainWindow::ShowArchiveFiles(const StringList& rows, const String& totalFiles, const String& archiveSize) {
  explorer_.Show(rows, totalFiles, archiveSize);
}
// Unlike GoToPage, this does not report the page back to the builder, as the call comes from
// there.
void MainWindow::ShowPage(int page) { pages_.Show(page); }

void MainWindow::OnPaint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_, &paint);
  header_.Paint(dc, layout_.Dpi());
  options_.PaintFrame(dc, layout_.Dpi());
  pages_.PaintFrame(dc);
  EndPaint(window_, &paint);
}

void MainWindow::OnCommand(int id, int notification) {
  if (id == IDCANCEL) {
    PostMessageW(window_, WM_CLOSE, 0, 0);  // Escape: the quit sequence
    return;
  }
  if (RunShortcut(id)) return;
  // The first part that knows the id ends the search; the item pages come last, so their answer is
  // not needed.
  if (options_.OnCommand(id, notification) || details_.OnCommand(id, notification, builder_) ||
      publish_.OnCommand(id, notification, builder_)) {
    return;
  }
  items_.OnCommand(id, notification, builder_.Editors());
}

void MainWindow::OnNotify(const NMHDR& header) {
  const int page = pages_.OnNotify(header);
  if (page >= 0) return builder_.PageChanged(page);
  if (!publish_.OnNotify(header)) items_.OnNotify(header, builder_.Editors());
}

// The header's texts stand on its band, the boxes and lists on their own background, the rest on the face.
LRESULT MainWindow::OnControlColour(UINT message, HDC dc, HWND control) const {
  // Read-only and disabled edit boxes send WM_CTLCOLORSTATIC instead and so take the path below.
  if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
    return theme_.ControlColour(dc, ColourRole::Field, ColourRole::FieldText);
  }
  if (header_.Holds(control)) return theme_.ControlColour(dc, ColourRole::Page, ColourRole::PageText);
  return theme_.ControlColour(dc, ColourRole::Face, ColourRole::FaceText);
}

void MainWindow::PaintBackground(HDC dc) const {
  RECT client{};
  GetClientRect(window_, &client);
  FillRect(dc, &client, theme_.Brush(ColourRole::Face));
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return 0;
    case WM_CONTEXTMENU:
      // GET_X_LPARAM keeps the sign, which LOWORD would lose: OnContextMenu needs the -1 of a
      // keyboard request, and screens left of the main one have negative positions.
      items_.OnContextMenu(reinterpret_cast<HWND>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return OnControlColour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(wParam));
      // Nonzero says the background is done, so the class brush is not painted over the theme's.
      return 1;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      return options_.OnDrawItem(item) || status_.OnDrawItem(item, theme_);
    }
    case WM_ACTIVATE:
      // The focused control is kept while a message box or another program is in front, as in a dialog.
      if (KeepFocusOnActivate(window_, wParam, focused_)) return 0;
      return DefWindowProcW(window_, message, wParam, lParam);
    case DM_GETDEFID:
      return DefaultButton();
    case WM_DPICHANGED:
      Rescale(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      // Every way of closing asks first; only a yes (or an answered save question) ends the builder.
      if (commands_.ConfirmQuit()) DestroyWindow(window_);
      // Returned without DefWindowProcW, which would destroy the window even after a no.
      return 0;
    case kStartQuietCheck:
      services_.StartQuietCheck(window_);
      return 0;
    case kQuietCheckDone:
      services_.QuietCheckDone(window_, wParam == 1);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      if (IsThemeChange(message, wParam, lParam)) FollowTheme();
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

}  // namespace zi
