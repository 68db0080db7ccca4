// WizardWindow.cpp — the installer window's controls at their fixed places; events go to the wizard.
#include "install/win/wizard/WizardWindow.h"

#include <commctrl.h>

#include <richedit.h>
#include <algorithm>

#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "common/core/project/BundleLayout.h"
#include "common/win/AccessibleControls.h"
#include "common/win/ControlText.h"
#include "common/win/Dpi.h"
#include "common/win/WinText.h"
#include "install/core/run/RunSetup.h"
#include "install/core/texts/InstallerTexts.h"
#include "install/win/wizard/WizardPictures.h"

namespace zi {
namespace {

constexpr UINT_PTR kStartTimer = 1;
// The end-to-end tests find the installer's window by this class name.
constexpr wchar_t kWindowClass[] = L"TInstallerForm";

// What a screen reader reads for a control where the system's own name (its text, or the label just before it)
// says too little: the page's title for the boxes that stand under it, the product for its logo, the run's
// stage for the progress bar, the drive figures with their captions (which are then not read again). The side
// picture is only decoration.
enum class Reading { System, PageTitle, Product, Stage, Figures, Nothing };

struct ControlLayout {
  Control Which;
  const wchar_t* ClassName;
  DWORD Style;
  int Top, Width, Height;  // at 96 DPI
  TextFit Fit;
  std::optional<TextId> Text;  // in the current language; "&" marks the access key
  Reading Read;
  long Role;  // ROLE_SYSTEM_*; 0 for the system's own
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON;
constexpr Reading kSystem = Reading::System;

// In tab order, which follows the pages' layout: each page's controls top to bottom, left to right.
// The agreement page's box and check box come first, above the side picture and the page text that they
// overlap, which are clipped by them. The location page's figures stand on the line of their captions.
// A longer translation widens a button (the centred ones about their centre) and adds lines to the page text.
const ControlLayout kControls[] = {
    {Control::LicenceBox,
     MSFTEDIT_CLASS,
     kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
     224,
     433,
     177,
     TextFit::None,
     {},
     Reading::PageTitle,
     ROLE_SYSTEM_TEXT},
    {Control::AgreementBox, L"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 407, 177, 17, TextFit::Widen,
     TextId::AgreementBox, kSystem, 0},
    {Control::SidePicture,
     L"STATIC",
     kChild | WS_CLIPSIBLINGS | SS_BITMAP,
     272,
     107,
     180,
     TextFit::None,
     {},
     Reading::Nothing,
     ROLE_SYSTEM_GRAPHIC},
    {Control::LogoPicture,
     L"STATIC",
     kChild | SS_BITMAP,
     4,
     128,
     128,
     TextFit::None,
     {},
     Reading::Product,
     ROLE_SYSTEM_GRAPHIC},
    {Control::TitleLabel, L"STATIC", kChild | SS_CENTER | SS_NOPREFIX, 142, 633, 31, TextFit::Widen, {}, kSystem, 0},
    {Control::TextLabel,
     L"STATIC",
     kChild | WS_CLIPSIBLINGS | SS_CENTER | SS_NOPREFIX,
     179,
     513,
     164,
     TextFit::Wrap,
     {},
     kSystem,
     0},
    {Control::StatusLabel, L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 301, 0, 0, TextFit::SizeToText,
     TextId::StatusPlaceholder, kSystem, 0},
    {Control::InstallButton, L"BUTTON", kButton, 296, 145, 57, TextFit::WidenCentred, TextId::InstallButton, kSystem,
     0},
    {Control::OptionsButton, L"BUTTON", kButton, 359, 112, 31, TextFit::WidenCentred, TextId::OptionsButton, kSystem,
     0},
    {Control::ExitButton, L"BUTTON", kButton, 396, 112, 30, TextFit::WidenCentred, TextId::ExitButton, kSystem, 0},
    {Control::AllUsersRadio, L"BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 364, 210, 17,
     TextFit::Widen, TextId::AllUsersRadio, kSystem, 0},
    {Control::CurrentUserRadio, L"BUTTON", kChild | BS_AUTORADIOBUTTON, 388, 210, 17, TextFit::Widen,
     TextId::CurrentUserRadio, kSystem, 0},
    {Control::ProceedButton, L"BUTTON", kButton | WS_GROUP, 403, 75, 25, TextFit::Widen, TextId::ProceedButton, kSystem,
     0},
    {Control::LocationBox,
     L"EDIT",
     kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
     240,
     321,
     21,
     TextFit::None,
     {},
     Reading::PageTitle,
     0},
    {Control::BrowseButton, L"BUTTON", kButton, 238, 75, 25, TextFit::Widen, TextId::BrowseButton, kSystem, 0},
    {Control::CaptionsLabel,
     L"STATIC",
     kChild | SS_LEFT | SS_NOPREFIX,
     277,
     0,
     0,
     TextFit::SizeToText,
     {},
     Reading::Nothing,
     0},
    {Control::ColonsLabel,
     L"STATIC",
     kChild | SS_LEFT | SS_NOPREFIX,
     277,
     0,
     0,
     TextFit::SizeToText,
     {},
     Reading::Nothing,
     0},
    {Control::FiguresLabel,
     L"STATIC",
     kChild | SS_LEFT | SS_NOPREFIX,
     277,
     0,
     0,
     TextFit::SizeToText,
     {},
     Reading::Figures,
     0},
    {Control::VerdictLabel, L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 370, 0, 0, TextFit::SizeToText, {}, kSystem, 0},
    {Control::ApplyButton, L"BUTTON", kButton, 398, 75, 25, TextFit::Widen, TextId::ApplyButton, kSystem, 0},
    {Control::BackButton, L"BUTTON", kButton, 398, 75, 25, TextFit::Widen, TextId::BackButton, kSystem, 0},
    {Control::ProgressBar,
     PROGRESS_CLASSW,
     kChild,
     320,
     329,
     17,
     TextFit::None,
     {},
     Reading::Stage,
     ROLE_SYSTEM_PROGRESSBAR},
    {Control::CancelButton, L"BUTTON", kButton, 316, 75, 25, TextFit::Widen, TextId::CancelButton, kSystem, 0},
    {Control::CloseButton, L"BUTTON", kButton, 323, 112, 30, TextFit::WidenCentred, TextId::CloseButton, kSystem, 0},
    {Control::StartBox, L"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 365, 112, 17, TextFit::Widen, {}, kSystem, 0},
};

int ControlId(Control c) { return 100 + static_cast<int>(c); }

// Labels and buttons of a right-to-left language read from the right, so that the full stop after a product name
// in Latin letters ends the sentence on the left; the location box and the licence keep the reading of their own
// text.
DWORD ReadingOf(const wchar_t* className) {
  const bool words = lstrcmpiW(className, L"STATIC") == 0 || lstrcmpiW(className, L"BUTTON") == 0;
  return words && IsRightToLeft(CurrentLanguage()) ? WS_EX_RTLREADING : 0;
}

// A mirrored window would draw its pictures back to front and a folder path from the right: they keep their place
// on the mirrored page but draw as they are.
void KeepUnmirrored(HWND control, const wchar_t* className, DWORD style) {
  const bool picture = lstrcmpiW(className, L"STATIC") == 0 && (style & SS_TYPEMASK) == SS_BITMAP;
  if (!picture && lstrcmpiW(className, L"EDIT") != 0) return;
  const LONG_PTR extended = GetWindowLongPtrW(control, GWL_EXSTYLE);
  SetWindowLongPtrW(control, GWL_EXSTYLE, extended & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL));
}

void DescribeForScreenReaders(const ControlLayout& entry, const std::map<Control, HWND>& controls,
                              const InstallerRecords& records) {
  if (entry.Read == Reading::System && entry.Role == 0) return;
  const std::map<Reading, std::function<String()>> names = {
      {Reading::PageTitle, NameOfLabel(controls.at(Control::TitleLabel))},
      {Reading::Product, FixedName(records.Application.ApplicationName)},
      {Reading::Stage, NameOfLabel(controls.at(Control::StatusLabel))},
      {Reading::Figures, [figures = controls.at(Control::FiguresLabel)] { return SpokenFigures(TextOf(figures)); }}};
  AccessibleTraits traits;
  const auto name = names.find(entry.Read);
  if (name != names.end()) traits.Name = name->second;
  if (entry.Role != 0) traits.Role = entry.Role;
  traits.Hidden = entry.Read == Reading::Nothing;
  Describe(controls.at(entry.Which), std::move(traits));
}

// The licence box only shows text: Tab, Enter and Escape leave it for the page, as in any dialog, while the
// arrow keys still scroll it.
LRESULT CALLBACK ReadOnlyTextKeys(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, &ReadOnlyTextKeys, 0);
  const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
  if (message != WM_GETDLGCODE) return result;
  return result & ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
}

// Hands the rich-text box the licence file's bytes.
DWORD CALLBACK StreamBytes(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
  auto* remaining = reinterpret_cast<std::string_view*>(cookie);
  const auto n = static_cast<LONG>(std::min<size_t>(static_cast<size_t>(wanted), remaining->size()));
  std::copy_n(remaining->data(), n, buffer);
  remaining->remove_prefix(static_cast<size_t>(n));
  *given = n;
  return 0;
}

}  // namespace

WizardWindow::WizardWindow(InstallerRecords& records, RunFlags& flags, WizardServices& services,
                           WizardWindowSetup setup)
    : records_(records), setup_(std::move(setup)), flow_(records, flags, *this, services) {}

bool WizardWindow::Create(HINSTANCE instance) {
  instance_ = instance;
  // A right-to-left language mirrors the whole window: its controls stand and read from the right.
  const DWORD mirrored = IsRightToLeft(CurrentLanguage()) ? WS_EX_LAYOUTRTL : 0;
  return CreateFixedWindow(instance, kWindowClass, L"", kClientWidth, kClientHeight, nullptr,
                           &WindowThunk<WizardWindow>, this, WS_EX_LAYERED | mirrored) != nullptr;
}

void WizardWindow::OnCreate() {
  SetLayeredWindowAttributes(window_, 0, 0, LWA_ALPHA);
  layout_.SetDpi(DpiOf(window_));
  ResizeFixedWindow(window_, kClientWidth, kClientHeight, layout_.Dpi());
  ShowKeyboardCues(window_);
  theme_.Load(window_);
  CreateControls();
  theme_.Dress(window_);
  flow_.HideAll();
  LoadPictures();
  LoadLicence();
  CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, taskbar_.Out());
  if (taskbar_) taskbar_->HrInit();
  flow_.Create(setup_.ProposedLocation);
  SetTimer(window_, kStartTimer, 30, nullptr);
}

void WizardWindow::MakeFonts() {
  const int dpi = layout_.Dpi();
  defaultFont_ = MakeFont(L"Tahoma", Scaled(11, dpi));
  titleFont_ = MakeFont(L"Arial Narrow", Scaled(27, dpi));
  textFont_ = MakeFont(L"Trebuchet MS", Scaled(13, dpi));
  installFont_ = MakeFont(L"Tahoma", Scaled(16, dpi));
}

void WizardWindow::CreateControls() {
  MakeFonts();
  const std::map<Control, HFONT> fonts = {{Control::TitleLabel, titleFont_.get()},
                                          {Control::TextLabel, textFont_.get()},
                                          {Control::InstallButton, installFont_.get()}};
  for (const ControlLayout& entry : kControls) {
    const String text = entry.Text ? Text(*entry.Text) : String();
    const HWND control =
        CreateWindowExW(ReadingOf(entry.ClassName), entry.ClassName, W(text), entry.Style, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(entry.Which))), instance_, nullptr);
    controls_[entry.Which] = control;
    KeepUnmirrored(control, entry.ClassName, entry.Style);
    const auto font = fonts.find(entry.Which);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font != fonts.end() ? font->second : defaultFont_.get()),
                 FALSE);
    layout_.Add(control, {kHiddenX, entry.Top, entry.Width, entry.Height}, entry.Fit);
  }
  // Columns and buttons that stand after another on their row move along when a translation widens it.
  layout_.Follow(Item(Control::ColonsLabel), Item(Control::CaptionsLabel), 8);
  layout_.Follow(Item(Control::FiguresLabel), Item(Control::ColonsLabel), 8);
  layout_.Follow(Item(Control::BackButton), Item(Control::ApplyButton), 10);
  for (const ControlLayout& entry : kControls) DescribeForScreenReaders(entry, controls_, records_);
  SendMessageW(Item(Control::ProgressBar), PBM_SETRANGE32, 0, kProgressMax);
  SetWindowSubclass(Item(Control::LicenceBox), &ReadOnlyTextKeys, 0, 0);
  Place(Control::SidePicture, 0);
  Place(Control::LogoPicture, 256);
  Place(Control::TitleLabel, 0);
  Place(Control::TextLabel, 57);
}

// Fonts, places and pictures again at a new DPI, from their 96-DPI values.
void WizardWindow::Rescale(int dpi, const RECT* suggested) {
  layout_.SetDpi(dpi);
  ResizeFixedWindow(window_, kClientWidth, kClientHeight, dpi, suggested);
  const FontHandle oldDefault = std::move(defaultFont_), oldTitle = std::move(titleFont_),
                   oldText = std::move(textFont_), oldInstall = std::move(installFont_);
  MakeFonts();
  ReplaceFonts(window_, {{oldDefault.get(), defaultFont_.get()},
                         {oldTitle.get(), titleFont_.get()},
                         {oldText.get(), textFont_.get()},
                         {oldInstall.get(), installFont_.get()}});
  LoadPictures();
  layout_.Apply();
}

void WizardWindow::LoadPictures() {
  const int dpi = layout_.Dpi();
  const PictureInk ink = theme_.PictureOn(ColourRole::Page, ColourRole::PageText);
  sidePicture_ = DrawSidePicture(dpi, ink);
  SendMessageW(Item(Control::SidePicture), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(sidePicture_.get()));
  const String logoFile = setup_.WorkFolder + kBundledLogo;
  // The author's logo is taken as drawn for 96 DPI and stretched to the screen's.
  BITMAP size{};
  const BitmapHandle natural(
      static_cast<HBITMAP>(LoadImageW(nullptr, W(logoFile), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
  if (natural && GetObjectW(natural.get(), sizeof(size), &size)) {
    logo_.reset(static_cast<HBITMAP>(LoadImageW(nullptr, W(logoFile), IMAGE_BITMAP, Scaled(size.bmWidth, dpi),
                                                Scaled(size.bmHeight, dpi), LR_LOADFROMFILE)));
  } else {
    logo_ = DrawDefaultLogo(dpi, ink);
    size = BITMAP{0, 128, 128, 0, 0, 0, nullptr};
  }
  SendMessageW(Item(Control::LogoPicture), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_.get()));
  layout_.Resize(Item(Control::LogoPicture), size.bmWidth, size.bmHeight);
}

// The licence on the box's background, its text as its author coloured it or in the box's text colour.
void WizardWindow::LoadLicence() {
  const HWND box = Item(Control::LicenceBox);
  SendMessageW(box, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(theme_.Colour(ColourRole::Field)));
  std::string rtf;
  try {
    rtf = ReadWholeFile(setup_.WorkFolder + kBundledLicence);
  } catch (const FileError&) {
    return;
  }
  std::string_view remaining = rtf;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&remaining), 0, &StreamBytes};
  SendMessageW(box, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  if (KeepsAuthorsColours(theme_.Current())) return;
  CHARFORMAT2W format{};
  format.cbSize = sizeof(format);
  format.dwMask = CFM_COLOR | CFM_BACKCOLOR;
  format.crTextColor = theme_.Colour(ColourRole::FieldText);
  format.crBackColor = theme_.Colour(ColourRole::Field);
  SendMessageW(box, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

// The user changed the app theme or high contrast while the window is open: every colour and picture again.
void WizardWindow::FollowTheme() {
  theme_.Load(window_);
  theme_.Dress(window_);
  LoadPictures();
  LoadLicence();
  Repaint(window_);
}

// Controls other than buttons are hidden by their place; they are also kept out of the tab order there.
void WizardWindow::Place(Control control, int x) {
  layout_.MoveX(Item(control), x);
  if (!IsButton(control)) ShowWindow(Item(control), x == kHiddenX ? SW_HIDE : SW_SHOWNA);
}

void WizardWindow::SetButtonVisible(Control button, bool visible) {
  ShowWindow(Item(button), visible ? SW_SHOWNA : SW_HIDE);
}

void WizardWindow::SetEnabled(Control control, bool enabled) { EnableWindow(Item(control), enabled); }

void WizardWindow::SetText(Control control, const String& text) {
  SetWindowTextW(Item(control), W(text));
  layout_.Refit(Item(control));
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

void WizardWindow::OfferStart(const String& caption) {
  SetText(Control::StartBox, caption);
  SendMessageW(Item(Control::StartBox), BM_SETCHECK, BST_UNCHECKED, 0);
}

bool WizardWindow::StartTicked() const {
  return SendMessageW(Item(Control::StartBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

String WizardWindow::LocationText() const { return TextOf(Item(Control::LocationBox)); }

void WizardWindow::SetLocationText(const String& text) { SetText(Control::LocationBox, text); }

void WizardWindow::ShowLocation(const LocationView& view) {
  SetText(Control::CaptionsLabel, LocationCaptions());
  SetText(Control::ColonsLabel, kLocationColons);
  SetText(Control::FiguresLabel, view.Figures);
  favourable_ = view.Favourable;
  SetText(Control::VerdictLabel, view.Verdict);
}

// The stage is read out as it changes, and the progress bar is named after it.
void WizardWindow::SetStatus(const String& text) {
  SetText(Control::StatusLabel, text);
  AnnounceLiveChange(Item(Control::StatusLabel));
  AnnounceNameChange(Item(Control::ProgressBar));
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

// Enter presses the page's button, which is drawn as the default; the page's first control takes the focus.
void WizardWindow::SetDefaultButton(std::optional<Control> button) {
  defaultButton_ = button ? ControlId(*button) : 0;
  for (const auto& [which, control] : controls_) {
    if (!IsButton(which)) continue;
    const bool isDefault = ControlId(which) == defaultButton_;
    SendMessageW(control, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
  FocusFirstControl();
}

void WizardWindow::ShowScope(InstallScope scope, bool elevationNeeded) {
  const Control chosen = scope == InstallScope::CurrentUser ? Control::CurrentUserRadio : Control::AllUsersRadio;
  CheckRadioButton(window_, ControlId(Control::AllUsersRadio), ControlId(Control::CurrentUserRadio), ControlId(chosen));
  for (const Control button : {Control::InstallButton, Control::OptionsButton}) {
    SendMessageW(Item(button), BCM_SETSHIELD, 0, elevationNeeded ? TRUE : FALSE);
  }
}

void WizardWindow::FocusOn(Control control) { SetFocus(Item(control)); }

void WizardWindow::FocusFirstControl() {
  const HWND focus = GetFocus();
  if (focus && IsChild(window_, focus) && IsWindowVisible(focus) && IsWindowEnabled(focus)) return;
  const HWND first = GetNextDlgTabItem(window_, nullptr, FALSE);
  if (first) SetFocus(first);
}

void WizardWindow::OnCommand(int id, int notification) {
  const std::map<int, void (WizardFlow::*)()> clicks = {
      {ControlId(Control::InstallButton), &WizardFlow::InstallSoftware},
      {ControlId(Control::OptionsButton), &WizardFlow::InstallOptions},
      {ControlId(Control::ExitButton), &WizardFlow::CloseRequested},
      {ControlId(Control::CloseButton), &WizardFlow::CloseFinished},
      {ControlId(Control::CancelButton), &WizardFlow::Cancel},
      {ControlId(Control::ProceedButton), &WizardFlow::Proceed},
      {ControlId(Control::BrowseButton), &WizardFlow::Browse},
      {ControlId(Control::ApplyButton), &WizardFlow::Apply},
      {ControlId(Control::BackButton), &WizardFlow::Back}};
  if (id == ControlId(Control::LocationBox) && notification == EN_CHANGE) return flow_.LocationChanged();
  if (id == IDCANCEL) return flow_.CloseRequested();  // Escape: the exit question, as the close box
  const std::map<int, InstallScope> scopes = {{ControlId(Control::AllUsersRadio), InstallScope::AllUsers},
                                              {ControlId(Control::CurrentUserRadio), InstallScope::CurrentUser}};
  const auto scope = scopes.find(id);
  if (scope != scopes.end() && notification == BN_CLICKED) return flow_.ScopePicked(scope->second);
  const auto click = clicks.find(id);
  if (click != clicks.end() && notification == BN_CLICKED) (flow_.*click->second)();
}

LRESULT WizardWindow::OnControlColour(UINT message, HDC dc, HWND control) const {
  if (message == WM_CTLCOLOREDIT) return theme_.ControlColour(dc, ColourRole::Field, ColourRole::FieldText);
  const ColourRole verdict = favourable_ ? ColourRole::Good : ColourRole::Bad;
  const ColourRole text = control == Item(Control::VerdictLabel) ? verdict : ColourRole::PageText;
  return theme_.ControlColour(dc, ColourRole::Page, text);
}

void WizardWindow::PaintBackground(HDC dc) const {
  RECT client{};
  GetClientRect(window_, &client);
  FillRect(dc, &client, theme_.Brush(ColourRole::Page));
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
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      return OnControlColour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_CLOSE:
      flow_.CloseRequested();
      return 0;
    case DM_GETDEFID:
      return DefaultButtonReply(window_, defaultButton_);
    case WM_ACTIVATE:
      if (KeepFocusOnActivate(window_, wParam, focused_)) return 0;
      DefWindowProcW(window_, message, wParam, lParam);
      if (LOWORD(wParam) != WA_INACTIVE) FocusFirstControl();
      return 0;
    case WM_DPICHANGED:
      Rescale(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    default:
      if (IsThemeChange(message, wParam, lParam)) FollowTheme();
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

}  // namespace zi
