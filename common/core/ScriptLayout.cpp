// ScriptLayout.cpp — writing and reading the interleaved slot lines of the layout.
#include "ScriptLayout.h"

namespace zi {
namespace {

// The nine fields of slot i in file order; Lists may be const or not.
template <class Lists>
auto SlotFields(Lists& s, size_t i) {
  return std::array{&s.DesktopIcons[i].Title,  &s.DesktopIcons[i].Path,    &s.ProgramGroups[i].GroupName,
                    &s.ProgramGroups[i].Title, &s.ProgramGroups[i].Path,   &s.Associations[i].Ext,
                    &s.Associations[i].Desc,   &s.Associations[i].ExeFile, &s.Associations[i].IconFile};
}

static_assert(std::tuple_size_v<decltype(SlotFields(std::declval<SlotLists&>(), 0))> == kLinesPerSlot);

}  // namespace

void AppendSlotLines(const SlotLists& slots, StringList& lines) {
  for (size_t i = 0; i < kSlotCount; ++i) {
    for (const String* field : SlotFields(slots, i)) lines.push_back(*field);
  }
}

void ReadSlotLines(LineCursor& cursor, SlotLists& slots) {
  for (size_t i = 0; i < kSlotCount; ++i) {
    for (String* field : SlotFields(slots, i)) *field = cursor.Next();
  }
}

}  // namespace zi
