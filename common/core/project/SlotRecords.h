// SlotRecords.h — the three fixed 33-slot item lists that both programs keep.
//
// A slot is occupied when its key field is not empty, whatever its other fields
// hold. Lists are never compacted: an item keeps its slot index while it exists.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "common/core/Text.h"

namespace zi {

inline constexpr int kSlotCount = 33;

struct DesktopIcon {
  String Title;
  String Path;
  bool operator==(const DesktopIcon&) const = default;
};

struct ProgramGroup {
  String GroupName;
  String Title;
  String Path;
  bool operator==(const ProgramGroup&) const = default;
};

struct Association {
  String Ext;
  String Desc;
  String ExeFile;
  String IconFile;
  bool operator==(const Association&) const = default;
};

inline bool IsOccupied(const DesktopIcon& s) { return !s.Title.empty(); }
inline bool IsOccupied(const ProgramGroup& s) { return !s.Title.empty(); }
inline bool IsOccupied(const Association& s) { return !s.Ext.empty(); }

template <class Slot>
using SlotArray = std::array<Slot, kSlotCount>;

struct SlotLists {
  SlotArray<DesktopIcon> DesktopIcons;
  SlotArray<ProgramGroup> ProgramGroups;
  SlotArray<Association> Associations;
};

template <class Slot>
int CountOccupied(const SlotArray<Slot>& slots) {
  int n = 0;
  for (const Slot& s : slots) n += IsOccupied(s) ? 1 : 0;
  return n;
}

// The lowest index whose slot is empty, or none when all are occupied.
template <class Slot>
std::optional<int> FirstEmptySlot(const SlotArray<Slot>& slots) {
  for (int i = 0; i < kSlotCount; ++i) {
    if (!IsOccupied(slots[static_cast<size_t>(i)])) return i;
  }
  return std::nullopt;
}

// Occupied slot indices in ascending order: row k of any list view is entry k.
template <class Slot>
std::vector<int> OccupiedSlots(const SlotArray<Slot>& slots) {
  std::vector<int> indices;
  for (int i = 0; i < kSlotCount; ++i) {
    if (IsOccupied(slots[static_cast<size_t>(i)])) indices.push_back(i);
  }
  return indices;
}

template <class Slot>
void EmptySlot(SlotArray<Slot>& slots, int index) {
  slots.at(static_cast<size_t>(index)) = Slot{};
}

// Stores the item in the first empty slot; a full list changes nothing.
template <class Slot>
std::optional<int> AddToFirstEmptySlot(SlotArray<Slot>& slots, Slot item) {
  const std::optional<int> index = FirstEmptySlot(slots);
  if (index) slots[static_cast<size_t>(*index)] = std::move(item);
  return index;
}

}  // namespace zi
