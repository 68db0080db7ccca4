// LabelAccessKeys.h — Alt with a label's access key takes the focus to the control after the label, in a
// window that is not a dialog and so gets no such routing from the system.
#pragma once

#include <windows.h>

namespace zi {

// Focuses the control that follows the shown label whose access key is typed (the character of a
// WM_SYSCHAR); false when no shown label has that key.
bool FocusLabelledControl(HWND window, wchar_t typed);

}  // namespace zi
