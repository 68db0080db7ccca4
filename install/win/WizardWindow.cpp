// WizardWindow.cpp — the installer window's controls at their fixed places; events go to the wizard.
#include "install/win/WizardWindow.h"

#include <commctrl.h>

#include <richedit.h>
#include <algorithm>

#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "common/win/ControlText.h"
#include "common/win/WinText.h"
#include "install/core/RunSetup.h"
#include "install/win/WizardPictures.h"

namespace zi {
namespace {

// Builds the installer's window from one table of controls and carries events and updates between
// Win32 and flow_. OnCreate makes the controls, pictures and licence while the window is fully
// transparent, then starts flow_ and a timer that gives it its first tick. Clicks and edits pass
// from HandleMessage through OnCommand to WizardFlow methods; the setters, which name a control by
// its Control value, carry changes back to the screen. They need the controls to exist, so
// CreateControls comes before the calls that use them.
constexpr UINT_PTR kStartTimer = 1;
// The end-to-end tests find the installer's window by this class name.
constexpr wchar_t kWindowClass[] = L"TInstallerForm";

// One row of the control table. It has no left coordinate, because a control's x is what Place
// changes.
struct ControlLayout {
  Control Which;
  const wchar_t* ClassName;
  DWORD Style;
  int Top, Width, Height;  // a width of 0 sizes the control to its text
  const wchar_t* Text;
};

// Push buttons in the table leave out WS_VISIBLE: they start hidden and appear through
// SetButtonVisible, while the other controls are hidden by their x.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The rows are created in this order, which also sets the tab order. The MSFTEDIT_CLASS row needs
// Msftedit.dll loaded beforehand, or that control is not created.
const ControlLayout kControls[] = {
    {Control::SidePicture, L"STATIC", kChild | SS_BITMAP, 272, 107, 180, L""},
    {Control::LogoPicture, L"STATIC", kChild | SS_BITMAP, 4, 128, 128, L""},
    {Control::TitleLabel, L"STATIC", kChild | SS_CENTER | SS_NOPREFIX, 142, 633, 31, L""},
    {Control::TextLabel, L"STATIC", kChild | SS_CENTER | SS_NOPREFIX, 179, 513, 164, L""},
    {Control::StatusLabel, L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 301, 0, 0, L"Progress Info"},
    {Control::CaptionsLabel, L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 277, 0, 0, L""},
    {Control::ColonsLabel, L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 277, 0, 0, L":"},
    {Control::FiguresLabel, L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 267, 0, 0, L""},
    {Control::VerdictLabel, L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 370, 0, 0, L""},
    {Control::InstallButton, L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 296, 145, 57, L"Install Software"},
    {Control::OptionsButton, L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 359, 112, 31, L"Install Options"},
    {Control::ExitButton, L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 396, 112, 30, L"Exit Installer"},
    {Control::CloseButton, L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 323, 112, 30, L"Close"},
    {Control::ProgressBar, PROGRESS_CLASSW, kChild, 320, 329, 17, L""},
    {Control::CancelButton, L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 316, 75, 25, L"Cancel"},
    {Control::LicenceBox, MSFTEDIT_CLASS, kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 224, 433, 177,
     L""},
    {Control::AgreementBox, L"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 407, 177, 17,
     L"I accept the terms and conditions"},
    {Control::ProceedButton, L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 403, 75, 25, L"Proceed"},
    {Control::LocationBox, L"EDIT", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 240, 321, 21, L""},
    {Control::BrowseButton, L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 238, 75, 25, L"Browse"},
    {Control::ApplyButton, L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 398, 75, 25, L"Apply"},
};

// Starting at 100 keeps the ids clear of the standard IDOK (1) and IDCANCEL (2); an enumerator
// with value 3 gets id 103.
int ControlId(Control c) { return 100 + static_cast<int>(c); }

// Hands the rich-text box the licence file's bytes.
DWORD CALLBACK StreamBytes(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
  // The cookie points at LoadLicence's own view, which is shortened in place so that the next call
  // goes on where this one ended.
  auto* remaining = reinterpret_cast<std::string_view*>(cookie);
  // With 10000 bytes left and 4096 wanted per call, the calls give 4096, 4096, 1808 and then 0,
  // which ends the stream.
  const auto n = static_cast<LONG>(std::min<size_t>(static_cast<size_t>(wanted), remaining->size()));
  std::copy_n(remaining->data(), n, buffer);
  remaining->remove_prefix(static_cast<size_t>(n));
  *given = n;
  // Zero means no error; another value would make the box stop reading.
  return 0;
}

}  // namespace

// flow_ receives *this before there is a window, so it can act on controls only once OnCreate has
// made them.
WizardWindow::WizardWindow(InstallerRecords& records, RunFlags& flags, WizardServices& services,
                           WizardWindowSetup setup)
    : setup_(std::move(setup)), flow_(records, flags, *this, services) {}

bool WizardWindow::Create(HINSTANCE instance) {
  instance_ = instance;
  // Made before the window, which takes it as its background; OnControlColour returns the same
  // brush.
  white_.reset(CreateSolidBrush(RGB(255, 255, 255)));
  // WS_EX_LAYERED is what lets OnCreate and MakeOpaque set the window's alpha. WM_CREATE arrives
  // during this call, so OnCreate has run before it returns.
  return CreateFixedWindow(instance, kWindowClass, L"", kClientWidth, kClientHeight, white_.get(),
                           &WindowThunk<WizardWindow>, this, WS_EX_LAYERED) != nullptr;
}

void WizardWindow::OnCreate() {
  // Alpha 0 hides the half-built window from the user until MakeOpaque sets 255.
  SetLayeredWindowAttributes(window_, 0, 0, LWA_ALPHA);
  CreateControls();
  flow_.HideAll();
  LoadPictures();
  LoadLicence();
  // Taskbar progress is optional: if the object can't be created, taskbar_ stays empty and
  // SetTaskbarProgress does nothing. HrInit has to precede its other calls.
  CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, taskbar_.Out());
  if (taskbar_) taskbar_->HrInit();
  flow_.Create(setup_.ProposedLocation);
  // The timer repeats every 30 ms until StopTimer ends it, so FirstTick can be called again if the
  // timer is left running.
  SetTimer(window_, kStartTimer, 30, nullptr);
}

void WizardWindow::CreateControls() {
  // The fonts are members because WM_SETFONT hands over only the handle: each must live as long as
  // the controls that draw with it.
  defaultFont_ = MakeFont(L"Tahoma", 11);
  titleFont_ = MakeFont(L"Arial Narrow", 27);
  textFont_ = MakeFont(L"Trebuchet MS", 13);
  installFont_ = MakeFont(L"Tahoma", 16);
  const std::map<Control, HFONT> fonts = {{Control::TitleLabel, titleFont_.get()},
                                          {Control::TextLabel, textFont_.get()},
                                          {Control::InstallButton, installFont_.get()}};
  for (const ControlLayout& entry : kControls) {
    // For a child window the menu argument carries the control's id, which WM_COMMAND later
    // reports to OnCommand. Each control starts off the page at kHiddenX.
    const HWND control = CreateWindowExW(
        0, entry.ClassName, entry.Text, entry.Style, kHiddenX, entry.Top, entry.Width, entry.Height, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(entry.Which))), instance_, nullptr);
    controls_[entry.Which] = control;
    tops_[entry.Which] = entry.Top;
    const auto font = fonts.find(entry.Which);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font != fonts.end() ? font->second : defaultFont_.get()),
                 FALSE);
    // Only after WM_SETFONT, since SizeToText measures with the control's own font.
    if (entry.Width == 0) SizeToText(entry.Which);
  }
  SendMessageW(Item(Control::ProgressBar), PBM_SETRANGE32, 0, kProgressMax);
  Place(Control::SidePicture, 0);
  Place(Control::LogoPicture, 256);
  Place(Control::TitleLabel, 0);
  Place(Control::TextLabel, 57);
}

void WizardWindow::LoadPictures() {
  sidePicture_ = DrawSidePicture();
  // The static control does not take over the bitmap, so sidePicture_ keeps it alive; the same
  // holds for logo_.
  SendMessageW(Item(Control::SidePicture), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(sidePicture_.get()));
  const String logoFile = setup_.WindowsFolder + u"Logo.bmp";
  // A missing or unreadable file gives a null handle, and the drawn logo takes its place.
  logo_.reset(static_cast<HBITMAP>(LoadImageW(nullptr, W(logoFile), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
  if (!logo_) logo_ = DrawDefaultLogo();
  SendMessageW(Item(Control::LogoPicture), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_.get()));
  BITMAP size{};
  GetObjectW(logo_.get(), sizeof(size), &size);
  // The control takes the bitmap's own size, so a 200 x 90 logo gets a 200 x 90 control.
  // SWP_NOMOVE makes the zero position ignored.
  SetWindowPos(Item(Control::LogoPicture), nullptr, 0, 0, size.bmWidth, size.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
}

// Without a readable licence file the box simply stays empty. The text can be a local, because
// EM_STREAMIN reads all of it before SendMessageW returns.
void WizardWindow::LoadLicence() {
  std::string rtf;
  try {
    rtf = ReadWholeFile(setup_.WindowsFolder + u"Eula.RTF");
  } catch (const FileError&) {
    return;
  }
  std::string_view remaining = rtf;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&remaining), 0, &StreamBytes};
  SendMessageW(Item(Control::LicenceBox), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

// Changes only x and takes y from the table, so a control moved to kHiddenX comes back on its own
// row. A control missing from tops_ makes at() throw.
void WizardWindow::Place(Control control, int x) {
  SetWindowPos(Item(control), nullptr, x, tops_.at(control), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WizardWindow::SetButtonVisible(Control button, bool visible) {
  ShowWindow(Item(button), visible ? SW_SHOWNA : SW_HIDE);
}

void WizardWindow::SetEnabled(Control control, bool enabled) { EnableWindow(Item(control), enabled); }

void WizardWindow::SetText(Control control, const String& text) { SetWindowTextW(Item(control), W(text)); }

void WizardWindow::SizeToText(Control control) {
  const HWND item = Item(control);
  const String text = TextOf(item);
  const int length = static_cast<int>(text.size());
  const HDC dc = GetDC(item);
  // A fresh device context holds the system font, so the control's font is selected for measuring
  // and the old one put back before the release.
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(item, WM_GETFONT, 0, 0)));
  RECT bounds{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and only grows bounds to fit. Text measured as 40 x 14 gives a
  // control of 42 x 14.
  DrawTextW(dc, W(text), length, &bounds, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(item, dc);
  SetWindowPos(item, nullptr, 0, 0, bounds.right + 2, bounds.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(item, nullptr, TRUE);
}

void WizardWindow::SetPageTexts(const PageTexts& texts) {
  SetText(Control::TitleLabel, texts.Title);
  SetText(Control::TextLabel, texts.Text);
}

void WizardWindow::SetCaption(const String& caption) { SetWindowTextW(window_, W(caption)); }

void WizardWindow::SetAgreementTicked(bool ticked) {
  SendMessageW(Item(Control::AgreementBox), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool WizardWindow::AgreementTicked() const {
  return SendMessageW(Item(Control::AgreementBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

String WizardWindow::LocationText() const { return TextOf(Item(Control::LocationBox)); }

void WizardWindow::SetLocationText(const String& text) { SetText(Control::LocationBox, text); }

void WizardWindow::ShowLocation(const LocationView& view) {
  SetText(Control::CaptionsLabel, kLocationCaptions);
  SetText(Control::ColonsLabel, kLocationColons);
  SetText(Control::FiguresLabel, view.Figures);
  // Set before the verdict's text, so that the repaint which the new text causes already asks
  // OnControlColour for the new colour.
  verdictColour_ = view.Favourable ? RGB(0, 128, 0) : RGB(255, 0, 0);
  SetText(Control::VerdictLabel, view.Verdict);
  // The widths depend on the new texts, so sizing comes last.
  for (const Control c : {Control::CaptionsLabel, Control::ColonsLabel, Control::FiguresLabel, Control::VerdictLabel})
    SizeToText(c);
}

void WizardWindow::SetStatus(const String& text) {
  SetText(Control::StatusLabel, text);
  SizeToText(Control::StatusLabel);
}

void WizardWindow::SetProgress(int value) {
  SendMessageW(Item(Control::ProgressBar), PBM_SETPOS, static_cast<WPARAM>(value), 0);
  SetTaskbarProgress(value);
}

void WizardWindow::SetTaskbarProgress(int value) {
  if (!taskbar_) return;
  taskbar_->SetProgressState(window_, TBPF_NORMAL);
  taskbar_->SetProgressValue(window_, static_cast<ULONGLONG>(static_cast<LONGLONG>(value)), kProgressMax);
}

void WizardWindow::MakeOpaque() { SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA); }

void WizardWindow::StopTimer() { KillTimer(window_, kStartTimer); }

void WizardWindow::OnCommand(int id, int notification) {
  const std::map<int, void (WizardFlow::*)()> clicks = {
      {ControlId(Control::InstallButton), &WizardFlow::InstallSoftware},
      {ControlId(Control::OptionsButton), &WizardFlow::InstallOptions},
      {ControlId(Control::ExitButton), &WizardFlow::CloseRequested},
      {ControlId(Control::CloseButton), &WizardFlow::CloseFinished},
      {ControlId(Control::CancelButton), &WizardFlow::Cancel},
      {ControlId(Control::ProceedButton), &WizardFlow::Proceed},
      {ControlId(Control::BrowseButton), &WizardFlow::Browse},
      {ControlId(Control::ApplyButton), &WizardFlow::Apply}};
  // The edit box also sends EN_CHANGE when SetLocationText changes it, so LocationChanged runs for
  // the program's own changes as well as for typing.
  if (id == ControlId(Control::LocationBox) && notification == EN_CHANGE) return flow_.LocationChanged();
  const auto click = clicks.find(id);
  // Ids outside the map and notifications other than a click are ignored.
  if (click != clicks.end() && notification == BN_CLICKED) (flow_.*click->second)();
}

// Also reached for the check box and the read-only edit controls that send WM_CTLCOLORSTATIC. The
// returned brush paints the control's background and stays owned by white_.
LRESULT WizardWindow::OnControlColour(HDC dc, HWND control) {
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, control == Item(Control::VerdictLabel) ? verdictColour_ : RGB(0, 0, 0));
  return reinterpret_cast<LRESULT>(white_.get());
}

LRESULT WizardWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_TIMER:
      if (wParam == kStartTimer) flow_.FirstTick();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    // Returning 0 without DefWindowProcW keeps the window open; whether it closes is left to
    // flow_.
    case WM_CLOSE:
      flow_.CloseRequested();
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

}  // namespace zi
