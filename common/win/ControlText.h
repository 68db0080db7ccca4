// ControlText.h — a control's text read whole and set, for the windows of both programs.
#pragma once

#include <windows.h>

#include "common/win/WinText.h"

namespace zi {

inline String TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  String text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, W(text), length + 1)));
  return text;
}

inline void SetText(HWND control, const String& text) { SetWindowTextW(control, W(text)); }

}  // namespace zi
