// ForwardFilters.h — the transforms a RAR 5 decoder undoes, applied before compression, and when each pays.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zi::rarwrite {

enum class FilterKind : std::uint8_t { Delta = 0, E8E9 = 2 };  // the format's type numbers

struct FilterSegment {
  std::uint64_t start = 0;  // offset in the entry
  std::uint32_t length = 0;
  FilterKind kind = FilterKind::Delta;
  std::uint32_t channels = 0;  // Delta only
};

// The segments worth filtering in an entry's data, in blocks of at most maxBlock bytes: x86 executables whole;
// other blocks through delta where a channel count makes the bytes much more predictable.
std::vector<FilterSegment> ChooseFilters(std::span<const std::uint8_t> data, std::uint32_t maxBlock);

// Makes relative E8/E9 targets absolute, in a block whose first byte lies fileOffset into it.
void ApplyX86Branches(std::span<std::uint8_t> block, std::uint32_t fileOffset);
// Each channel's bytes together as differences from the one before; out as large as in.
void ApplyDelta(std::span<const std::uint8_t> in, std::uint32_t channels, std::span<std::uint8_t> out);

// Applies the segments to data in place.
void ApplyFilters(std::span<std::uint8_t> data, std::span<const FilterSegment> segments);

}  // namespace zi::rarwrite
