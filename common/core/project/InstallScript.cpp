// InstallScript.cpp — the document's values placed on their lines and taken back from them: the
// project values by their table, the item lists slot by slot.
#include "common/core/project/InstallScript.h"

#include "common/core/AnsiCodePage.h"
#include "common/core/TextLines.h"
#include "common/core/project/ProjectFields.h"

namespace zi {
namespace {

// The nine fields of slot i in line order; Lists may be const or not.
template <class Lists>
auto SlotFields(Lists& s, size_t i) {
  return std::array{&s.DesktopIcons[i].Title,  &s.DesktopIcons[i].Path,    &s.ProgramGroups[i].GroupName,
                    &s.ProgramGroups[i].Title, &s.ProgramGroups[i].Path,   &s.Associations[i].Ext,
                    &s.Associations[i].Desc,   &s.Associations[i].ExeFile, &s.Associations[i].IconFile};
}

static_assert(std::tuple_size_v<decltype(SlotFields(std::declval<SlotLists&>(), 0))> == kLinesPerSlot);

// Index into the line list of line number line.
constexpr size_t At(int line) { return static_cast<size_t>(line - 1); }

int SlotLine(size_t slot, size_t field) {
  return kFirstSlotLine + kLinesPerSlot * static_cast<int>(slot) + static_cast<int>(field);
}

}  // namespace

StringList InstallScriptLines(const InstallScript& script) {
  StringList lines(kScriptLineCount);
  WriteFieldLines(script, ProjectFields(), lines);
  for (size_t i = 0; i < kSlotCount; ++i) {
    const auto fields = SlotFields(script.Items, i);
    for (size_t f = 0; f < fields.size(); ++f) lines[At(SlotLine(i, f))] = *fields[f];
  }
  return lines;
}

InstallScript InstallScriptFromLines(std::span<const String> lines) {
  const auto line = [&](int number) { return At(number) < lines.size() ? lines[At(number)] : String{}; };
  InstallScript script;
  ReadFieldLines(lines, ProjectFields(), script);
  for (size_t i = 0; i < kSlotCount; ++i) {
    const auto fields = SlotFields(script.Items, i);
    for (size_t f = 0; f < fields.size(); ++f) *fields[f] = line(SlotLine(i, f));
  }
  return script;
}

std::string InstallScriptText(const InstallScript& script) { return JoinAnsiLines(InstallScriptLines(script)); }

InstallScript InstallScriptFromText(std::string_view ansiText) {
  return InstallScriptFromLines(SplitLines(FromAnsi(ansiText)));
}

}  // namespace zi
