// HuffmanTable.cpp — canonical code assignment and the quick look-up table.
#include "HuffmanTable.h"

#include <algorithm>

namespace zi::unrar {

bool HuffmanTable::Build(std::span<const std::uint8_t> lengths, unsigned quickBits) {
  quickBits_ = quickBits;
  std::array<std::uint32_t, kMaxBits + 1> count{};
  for (const std::uint8_t length : lengths) {
    if (length > kMaxBits) return false;
    ++count[length];
  }
  count[0] = 0;

  std::uint32_t code = 0;  // left-aligned in 16 bits
  std::uint32_t index = 0;
  for (unsigned length = 1; length <= kMaxBits; ++length) {
    start_[length] = code;
    first_[length] = index;
    code += count[length] << (16 - length);
    if (code > 0x10000) return false;
    limit_[length] = code;
    index += count[length];
  }

  symbols_.assign(index == 0 ? 1 : index, 0);
  std::array<std::uint32_t, kMaxBits + 1> next = first_;
  for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    if (lengths[symbol] != 0) symbols_[next[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
  }

  // Every quick slot below quickLimit_ belongs to one code of at most quickBits.
  quickLimit_ = limit_[quickBits];
  quick_.assign(std::size_t{1} << quickBits, QuickEntry{symbols_.back(), static_cast<std::uint8_t>(quickBits)});
  for (unsigned length = 1; length <= quickBits; ++length) {
    for (std::uint32_t i = 0; i < count[length]; ++i) {
      const std::uint32_t slot = (start_[length] >> (16 - quickBits)) + (i << (quickBits - length));
      const QuickEntry entry{symbols_[first_[length] + i], static_cast<std::uint8_t>(length)};
      std::fill_n(quick_.begin() + slot, std::size_t{1} << (quickBits - length), entry);
    }
  }
  return true;
}

}  // namespace zi::unrar
