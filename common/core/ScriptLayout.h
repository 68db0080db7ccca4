// ScriptLayout.h — the 320-line positional layout that carries a project.
//
// The install script is exactly these lines; the project file is a signature
// line followed by them. Line numbers start at 1; i is the slot index 0..32.
//
//   line       value
//   1          ApplicationName
//   2          PathName (the installer's InstallPath)
//   3          reserved, always empty
//   4          UninstallKey
//   5          RarFileName      (building machine's path; the installer drops it)
//   6          EulaFileName     (the installer only tests it for emptiness)
//   7          LogoFileName     (dropped by the installer)
//   8          ExeIconFileName  (dropped by the installer)
//   9..23      the fifteen publish details, Key Name .. Comments
//   24 + 9i    desktop icon i:   Title
//   25 + 9i                      Path
//   26 + 9i    program group i:  GroupName
//   27 + 9i                      Title
//   28 + 9i                      Path
//   29 + 9i    association i:    Ext
//   30 + 9i                      Desc
//   31 + 9i                      ExeFile
//   32 + 9i                      IconFile
//
// Every line ends with CR LF, in the ANSI code page, without byte-order mark.
#pragma once

#include "SlotRecords.h"
#include "Text.h"

namespace zi {

inline constexpr int kApplicationDetailCount = 8;
inline constexpr int kPublishDetailCount = 15;
inline constexpr int kScriptLineCount = 320;

inline constexpr int kLineApplicationName = 1;
inline constexpr int kLinePathName = 2;
inline constexpr int kLineReserved = 3;
inline constexpr int kLineUninstallKey = 4;
inline constexpr int kLineRarFileName = 5;
inline constexpr int kLineEulaFileName = 6;
inline constexpr int kLineLogoFileName = 7;
inline constexpr int kLineExeIconFileName = 8;
inline constexpr int kFirstPublishDetailLine = 9;
inline constexpr int kFirstSlotLine = 24;
inline constexpr int kLinesPerSlot = 9;

static_assert(kFirstPublishDetailLine + kPublishDetailCount == kFirstSlotLine);
static_assert(kFirstSlotLine + kLinesPerSlot * kSlotCount - 1 == kScriptLineCount);

// Sequential access to the lines of a read file: past its end every line is empty.
class LineCursor {
 public:
  explicit LineCursor(StringList lines) : lines_(std::move(lines)) {}
  String Next() {
    const size_t i = next_++;
    return i < lines_.size() ? lines_[i] : String{};
  }

 private:
  StringList lines_;
  size_t next_ = 0;
};

// The 297 slot lines, slot by slot, in file order.
void AppendSlotLines(const SlotLists& slots, StringList& lines);
void ReadSlotLines(LineCursor& cursor, SlotLists& slots);

}  // namespace zi
