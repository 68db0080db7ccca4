// Controls.h — child controls made from a place and a style, and their text.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "common/core/Text.h"
#include "common/win/AccessibleProxy.h"
#include "common/win/ControlText.h"
#include "common/win/ScaledLayout.h"

namespace zi {

// A place at 96 DPI.
using ControlPlace = Box;

// A visible child control of parent with the given id and font, placed later.
HWND MakeControl(HWND parent, const wchar_t* className, const String& text, DWORD style, int id, HFONT font,
                 DWORD exStyle = 0);
// The same, kept in the layout at its designed place.
HWND MakeControl(ScaledLayout& layout, HWND parent, const wchar_t* className, const String& text, DWORD style,
                 const ControlPlace& place, int id, HFONT font, TextFit fit = TextFit::None);

// Sets a text the window shows rather than one typed, so that the change notification it raises
// is not taken for typing: showing is true while the text is set.
inline void SetTextQuietly(HWND control, const String& text, bool& showing) {
  showing = true;
  SetText(control, text);
  showing = false;
}

// The text of one entry of a combo box's list.
String ComboEntryText(HWND combo, int entry);
// Replaces the entries of a combo box, keeping no selection.
void SetComboEntries(HWND combo, const StringList& entries);

// Report-view list with grid lines and whole-row selection; columns by width.
using ListColumns = std::vector<std::pair<const wchar_t*, int>>;
void AddListColumns(HWND list, const ListColumns& columns, int dpi);
// Every list of window gets its columns' widths for a new DPI.
void RescaleListColumns(HWND window, int oldDpi, int newDpi);
// Replaces the rows: each row's first value is its caption, the rest its sub-items.
void SetListRows(HWND list, const std::vector<StringList>& rows, const std::vector<int>& images = {});
// A list's rows as a screen reader reads them: each by name (its cells one after another when none is given),
// selected and focused as the list shows them.
AccessibleItems ListRows(HWND list, std::function<String(long)> name = {});

}  // namespace zi
