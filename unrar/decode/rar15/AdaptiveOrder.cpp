// AdaptiveOrder.cpp — counting, moving and rescaling.
#include "unrar/decode/rar15/AdaptiveOrder.h"

namespace zi::unrar {
namespace {

constexpr unsigned kGroups = 8;
constexpr unsigned kGroupSize = 32;

}  // namespace

void AdaptiveOrder::Reset(bool descending) {
  for (unsigned i = 0; i < entries_.size(); ++i) {
    const unsigned symbol = descending ? (0x100 - i) & 0xFF : i;
    entries_[i] = static_cast<std::uint16_t>(symbol << 8);
  }
  groupStart_.fill(0);
}

// The first 32 places get count 7, the next 32 count 6, and so on down to 0.
void AdaptiveOrder::Rescale() {
  for (unsigned i = 0; i < entries_.size(); ++i) {
    const unsigned count = kGroups - 1 - i / kGroupSize;
    entries_[i] = static_cast<std::uint16_t>((entries_[i] & 0xFF00) | count);
  }
  groupStart_.fill(0);
  for (unsigned count = 0; count + 1 < kGroups; ++count) {
    groupStart_[count] = static_cast<std::uint8_t>((kGroups - 1 - count) * kGroupSize);
  }
}

std::uint8_t AdaptiveOrder::Take(unsigned place, unsigned limit) {
  for (;;) {
    const std::uint16_t entry = entries_[place];
    const unsigned count = (entry & 0xFFu) + 1;
    const unsigned to = groupStart_[entry & 0xFF]++;
    if (count > limit) {
      Rescale();
      continue;
    }
    entries_[place] = entries_[to];
    entries_[to] = static_cast<std::uint16_t>((entry & 0xFF00) | count);
    return static_cast<std::uint8_t>(entry >> 8);
  }
}

}  // namespace zi::unrar
