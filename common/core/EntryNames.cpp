// EntryNames.cpp — device names and climbing levels, checked level by level.
#include "common/core/EntryNames.h"

#include <algorithm>
#include <array>

#include "common/core/FolderRules.h"
#include "common/core/TextCompare.h"

namespace zi {
namespace {

// Judges archive entry names as text alone, without touching the disk. CheckEntryName rejects bad
// starts and characters in the whole name, then splits it with PathLevels and tests the levels,
// while SameEntryName compares two names level by level. The split levels are views into the
// caller's name, so they must not outlive it.
constexpr std::array<StringView, 6> kPlainDevices{u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
constexpr StringView kNumberedDigits = u"0123456789\u00B9\u00B2\u00B3";

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool EqualsNoCase(StringView a, StringView b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// The part Windows compares with the device names: up to the first dot, without trailing blanks.
StringView DeviceStem(StringView level) {
  // Without a dot, find gives npos and substr keeps the whole level. "AUX .txt" is cut to "AUX "
  // here and then to "AUX" by the loop.
  StringView stem = level.substr(0, level.find(u'.'));
  while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
  return stem;
}

bool IsNumberedDevice(StringView stem) {
  // The length test comes first, so that stem[3] exists; "COM10" has five characters and is no
  // device.
  if (stem.size() != 4 || kNumberedDigits.find(stem[3]) == StringView::npos) return false;
  return EqualsNoCase(stem.substr(0, 3), u"COM") || EqualsNoCase(stem.substr(0, 3), u"LPT");
}

// An empty level has no character other than dots and blanks either, so without the first test
// "a//b" would be refused.
bool IsClimbingLevel(StringView level) { return !level.empty() && level.find_first_not_of(u". ") == StringView::npos; }

bool IsRefusedCharacter(char16_t c) { return c < 0x20 || c == u':'; }

std::vector<StringView> FilledLevels(StringView name) {
  std::vector<StringView> levels = PathLevels(name);
  std::erase_if(levels, [](StringView level) { return level.empty(); });
  return levels;
}

}  // namespace

bool IsDeviceName(StringView level) {
  const StringView stem = DeviceStem(level);
  return IsNumberedDevice(stem) ||
         std::any_of(kPlainDevices.begin(), kPlainDevices.end(), [&](StringView d) { return EqualsNoCase(stem, d); });
}

EntryNameVerdict CheckEntryName(StringView name) {
  if (name.empty() || IsPathSeparator(name.front())) return EntryNameVerdict::LeavesFolder;
  if (std::any_of(name.begin(), name.end(), IsRefusedCharacter)) return EntryNameVerdict::LeavesFolder;
  const std::vector<StringView> levels = PathLevels(name);
  // Climbing is tested before devices, so "../NUL" gives LeavesFolder.
  if (std::any_of(levels.begin(), levels.end(), IsClimbingLevel)) return EntryNameVerdict::LeavesFolder;
  if (std::any_of(levels.begin(), levels.end(), IsDeviceName)) return EntryNameVerdict::NamesDevice;
  return EntryNameVerdict::Safe;
}

bool SameEntryName(StringView a, StringView b) {
  const std::vector<StringView> left = FilledLevels(a), right = FilledLevels(b);
  return std::ranges::equal(left, right, SameNameNoCase);
}

String RefusedEntryMessage(StringView name, EntryNameVerdict verdict) {
  const String quoted = u"The archive entry \"" + String(name) + u"\"";
  // Verdicts other than NamesDevice get the folder wording, Safe included, so call this for
  // refused names only.
  return verdict == EntryNameVerdict::NamesDevice
             ? quoted + u" names a Windows device, so it cannot be installed as a file."
             : quoted + u" would be written outside the install folder, so it is refused.";
}

}  // namespace zi
