// LabelAccessKeys.cpp — label access keys over the window's controls, as the dialog manager routes them.
#include "common/win/LabelAccessKeys.h"

#include "common/core/AccessKey.h"
#include "common/win/ControlText.h"

namespace zi {
namespace {

bool IsLabel(HWND control) {
  wchar_t className[16] = {};
  GetClassNameW(control, className, 16);
  return lstrcmpiW(className, L"Static") == 0 && !(GetWindowLongPtrW(control, GWL_STYLE) & SS_NOPREFIX);
}

struct Search {
  char16_t Key;
  HWND Label = nullptr;
};

BOOL CALLBACK MatchLabel(HWND control, LPARAM lParam) {
  auto& search = *reinterpret_cast<Search*>(lParam);
  if (!IsWindowVisible(control) || !IsLabel(control) || AccessKeyOf(TextOf(control)) != search.Key) return TRUE;
  search.Label = control;
  return FALSE;
}

}  // namespace

bool FocusLabelledControl(HWND window, wchar_t typed) {
  Search search{AsciiLower(static_cast<char16_t>(typed))};
  EnumChildWindows(window, &MatchLabel, reinterpret_cast<LPARAM>(&search));
  if (!search.Label) return false;
  // The label is no tab stop: the next one after it is the control it names.
  const HWND control = GetNextDlgTabItem(GetParent(search.Label), search.Label, FALSE);
  if (!control || !IsWindowEnabled(control)) return false;
  SetFocus(control);
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
  return true;
}

}  // namespace zi
