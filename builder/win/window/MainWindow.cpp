// MainWindow.cpp — creating the parts in place, and routing each message to the part it concerns.
#include "builder/win/window/MainWindow.h"

#include <windowsx.h>

#include "common/win/ModulePaths.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

constexpr char16_t kApplicationTitle[] = u"Zolta Installer Builder";
// Posted by OnCreate, so that the start-up update check begins once the window shows.
constexpr UINT kStartQuietCheck = WM_APP + 2;

}  // namespace

MainWindow::MainWindow(String firstArgument)
    : firstArgument_(std::move(firstArgument)),
      options_(fonts_, [this](GeneralCommand command) { Run(command); }),
      pages_(fonts_),
      prompts_(nullptr, kApplicationTitle),
      rar_(ExeFolder() + u"1032\\Libs\\UnRar.dll"),
      lister_(rar_),
      builder_(project_, {*this, report_, items_, prompts_, dialogs_, lister_}),
      commands_(builder_, prompts_, dialogs_, files_),
      services_(prompts_, [this] { commands_.AskSaveChanges(); }) {}

bool MainWindow::Create(HINSTANCE instance, int showCommand) {
  const HWND window = CreateFixedWindow(instance, kBuilderWindowClass, L"", kClientWidth, kClientHeight,
                                        GetSysColorBrush(COLOR_BTNFACE), &WindowThunk<MainWindow>, this);
  if (!window) return false;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  SetFocus(GetDlgItem(window, DetailsPage::kFirstId));
  return true;
}

void MainWindow::OnCreate() {
  prompts_.SetOwner(window_);
  dialogs_.SetOwner(window_);
  images_ = MakeIndicatorImages();
  header_.Create(window_, fonts_);
  options_.Create(window_);
  pages_.Create(window_);
  details_.Create(pages_);
  explorer_.Create(pages_);
  publish_.Create(pages_);
  items_.Create(pages_);
  report_.Create(pages_, images_.get());
  status_.Create(window_, fonts_.Normal.get(), images_.get());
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
      builder_.Session().CheckBeforeCompile();
      return services_.Compile(project_, builder_.Session().Report());
    case GeneralCommand::CheckForUpdates:
      return services_.CheckNow(window_);
    case GeneralCommand::Exit:
      PostMessageW(window_, WM_CLOSE, 0, 0);
      return;
  }
}

void MainWindow::ShowTitle(const String& title) { SetWindowTextW(window_, W(title)); }
void MainWindow::ShowDetail(DetailBox box, const String& text) { details_.Show(box, text); }
void MainWindow::ShowPublishDetail(size_t row, const String& value) { publish_.ShowValue(row, value); }
void MainWindow::ShowDisplayIconChoices(const StringList& choices) { publish_.ShowDisplayIconChoices(choices); }
void MainWindow::ShowArchiveFiles(const StringList& rows, const String& totalFiles, const String& archiveSize) {
  explorer_.Show(rows, totalFiles, archiveSize);
}
void MainWindow::ShowPage(int page) { pages_.Show(page); }

void MainWindow::OnPaint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_, &paint);
  header_.Paint(dc);
  options_.PaintFrame(dc);
  pages_.PaintFrame(dc);
  EndPaint(window_, &paint);
}

void MainWindow::OnCommand(int id, int notification) {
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

LRESULT MainWindow::OnControlColour(HDC dc, HWND control) {
  if (!header_.Holds(control))
    return DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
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
      items_.OnContextMenu(reinterpret_cast<HWND>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
      return status_.OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_ACTIVATE:
      // The focused control is kept while a message box or another program is in front, as in a dialog.
      if (LOWORD(wParam) == WA_INACTIVE) {
        focused_ = GetFocus();
      } else if (focused_ && IsWindow(focused_)) {
        SetFocus(focused_);
        return 0;
      }
      return DefWindowProcW(window_, message, wParam, lParam);
    case WM_CLOSE:
      // Every way of closing asks first; only a yes (or an answered save question) ends the builder.
      if (commands_.ConfirmQuit()) DestroyWindow(window_);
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
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

}  // namespace zi
