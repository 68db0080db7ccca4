// InstallScript.cpp — the document's values placed on their lines and taken back from them.
#include "common/core/InstallScript.h"

#include <algorithm>

#include "common/core/AnsiCodePage.h"
#include "common/core/TextLines.h"

namespace zi {
namespace {

struct DetailLine {
  int Line;
  String ApplicationDetails::*Field;
};

// kLineReserved has no field: it is written empty and never read.
constexpr DetailLine kDetailLines[] = {{kLineApplicationName, &ApplicationDetails::ApplicationName},
                                       {kLinePathName, &ApplicationDetails::PathName},
                                       {kLineUninstallKey, &ApplicationDetails::UninstallKey},
                                       {kLineRarFileName, &ApplicationDetails::RarFileName},
                                       {kLineEulaFileName, &ApplicationDetails::EulaFileName},
                                       {kLineLogoFileName, &ApplicationDetails::LogoFileName},
                                       {kLineExeIconFileName, &ApplicationDetails::ExeIconFileName}};

static_assert(std::size(kDetailLines) == kApplicationDetailCount - 1);
static_assert(std::ranges::none_of(kDetailLines, [](const DetailLine& d) { return d.Line == kLineReserved; }));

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

int PublishDetailLine(size_t row) { return kFirstPublishDetailLine + static_cast<int>(row); }
int SlotLine(size_t slot, size_t field) {
  return kFirstSlotLine + kLinesPerSlot * static_cast<int>(slot) + static_cast<int>(field);
}

}  // namespace

StringList InstallScriptLines(const InstallScript& script) {
  StringList lines(kScriptLineCount);
  for (const DetailLine& d : kDetailLines) lines[At(d.Line)] = script.Application.*d.Field;
  for (size_t row = 0; row < kPublishDetailCount; ++row) lines[At(PublishDetailLine(row))] = script.PublishDetails[row];
  for (size_t i = 0; i < kSlotCount; ++i) {
    const auto fields = SlotFields(script.Items, i);
    for (size_t f = 0; f < fields.size(); ++f) lines[At(SlotLine(i, f))] = *fields[f];
  }
  return lines;
}

InstallScript InstallScriptFromLines(std::span<const String> lines) {
  const auto line = [&](int number) { return At(number) < lines.size() ? lines[At(number)] : String{}; };
  InstallScript script;
  for (const DetailLine& d : kDetailLines) script.Application.*d.Field = line(d.Line);
  for (size_t row = 0; row < kPublishDetailCount; ++row) script.PublishDetails[row] = line(PublishDetailLine(row));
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
