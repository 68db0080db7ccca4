// WindowTheme.cpp — the user's settings read from the system, and the palette given to a window's frame and
// controls.
#include "common/win/WindowTheme.h"

#include <commctrl.h>
#include <dwmapi.h>
#include <uxtheme.h>

#include "common/win/RegistryKey.h"

namespace zi {
namespace {

// Documented from Windows 10 20H1; older systems answer with an error and keep the light title bar.
constexpr DWORD kUseImmersiveDarkMode = 20;

std::optional<bool> SystemHighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)) return std::nullopt;
  // Windows always offers high contrast; a system that reports it unavailable (Wine) keeps no such setting.
  if (!(contrast.dwFlags & HCF_AVAILABLE)) return std::nullopt;
  return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// The profile keeps the flags as a decimal string, as Windows writes them.
std::optional<bool> RecordedHighContrast() {
  const RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, u"Control Panel\\Accessibility\\HighContrast", KEY_READ);
  const std::optional<String> flags = key.IsOpen() ? key.GetString(u"Flags") : std::nullopt;
  if (!flags || flags->empty()) return std::nullopt;
  unsigned long value = 0;
  for (const char16_t c : *flags) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned long>(c - u'0');
  }
  return (value & HCF_HIGHCONTRASTON) != 0;
}

std::optional<bool> AppsUseLightTheme() {
  const RegistryKey key = RegistryKey::Open(
      HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", KEY_READ);
  const std::optional<DWORD> light = key.IsOpen() ? key.GetDword(u"AppsUseLightTheme") : std::nullopt;
  if (!light) return std::nullopt;
  return *light != 0;
}

COLORREF ToColorRef(const zi::Colour& colour) {
  if (colour.System) return GetSysColor(static_cast<int>(*colour.System));
  return RGB(colour.Red, colour.Green, colour.Blue);
}

// The controls' dark forms as the system's own dark windows use them. Check boxes and radio buttons keep the
// classic form in dark, where their text takes the colour the window answers with.
struct ControlForm {
  const wchar_t* ClassName;
  bool Choosable;  // a check box or radio button
  const wchar_t* Dark;
};

constexpr ControlForm kForms[] = {
    {L"Button", false, L"DarkMode_Explorer"},      {L"Button", true, L""},
    {L"Edit", false, L"DarkMode_Explorer"},        {L"ComboBox", false, L"DarkMode_CFD"},
    {WC_LISTVIEWW, false, L"DarkMode_Explorer"},   {L"ScrollBar", false, L"DarkMode_Explorer"},
    {L"RICHEDIT50W", false, L"DarkMode_Explorer"},
};

bool IsChoosable(HWND button) {
  const auto type = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
         type == BS_3STATE || type == BS_AUTO3STATE;
}

void ColourList(HWND list, const WindowTheme& theme) {
  ListView_SetBkColor(list, theme.Colour(ColourRole::Field));
  ListView_SetTextBkColor(list, theme.Colour(ColourRole::Field));
  ListView_SetTextColor(list, theme.Colour(ColourRole::FieldText));
  const HWND header = ListView_GetHeader(list);
  if (header) SetWindowTheme(header, theme.Current() == Palette::Dark ? L"DarkMode_ItemsView" : nullptr, nullptr);
}

struct ChildrenTheme {
  const WindowTheme* Theme;
};

BOOL CALLBACK ThemeChild(HWND child, LPARAM data) {
  const WindowTheme& theme = *reinterpret_cast<const ChildrenTheme*>(data)->Theme;
  SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);  // the common controls keep the system's colours until told
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  const bool choosable = lstrcmpiW(name, L"Button") == 0 && IsChoosable(child);
  for (const ControlForm& form : kForms) {
    if (lstrcmpiW(name, form.ClassName) != 0 || form.Choosable != choosable) continue;
    SetWindowTheme(child, theme.Current() == Palette::Dark ? form.Dark : nullptr, nullptr);
    if (lstrcmpiW(name, WC_LISTVIEWW) == 0) ColourList(child, theme);
  }
  return TRUE;
}

}  // namespace

ThemeSettings ReadThemeSettings() { return {SystemHighContrast(), RecordedHighContrast(), AppsUseLightTheme()}; }

bool IsThemeChange(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOLORCHANGE || message == WM_THEMECHANGED) return true;
  if (message != WM_SETTINGCHANGE) return false;
  if (wParam == SPI_SETHIGHCONTRAST) return true;
  const auto* area = reinterpret_cast<const wchar_t*>(lParam);
  return area && lstrcmpW(area, L"ImmersiveColorSet") == 0;
}

void WindowTheme::Load(HWND window) {
  palette_ = ChoosePalette(ReadThemeSettings());
  for (int r = 0; r < kColourRoleCount; ++r) {
    const auto i = static_cast<size_t>(r);
    colours_[i] = ToColorRef(ColourOf(palette_, static_cast<ColourRole>(r)));
    brushes_[i].reset(CreateSolidBrush(colours_[i]));
  }
  const BOOL dark = palette_ == Palette::Dark;
  DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

void WindowTheme::Dress(HWND window) const {
  ChildrenTheme children{this};
  EnumChildWindows(window, &ThemeChild, reinterpret_cast<LPARAM>(&children));
}

PictureInk WindowTheme::PictureOn(ColourRole paper, ColourRole ink) const {
  if (palette_ != Palette::HighContrast) return {Colour(paper), std::nullopt};
  return {Colour(paper), Colour(ink)};
}

LRESULT WindowTheme::ControlColour(HDC dc, ColourRole background, ColourRole text) const {
  SetBkColor(dc, Colour(background));
  SetTextColor(dc, Colour(text));
  return reinterpret_cast<LRESULT>(Brush(background));
}

void Repaint(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace zi
