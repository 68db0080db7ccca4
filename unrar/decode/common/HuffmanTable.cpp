// HuffmanTable.cpp — canonical code assignment and the quick look-up table.
#include "unrar/decode/common/HuffmanTable.h"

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

  std::uint32_t code = 0;  // left-aligned in 16 bits; beyond 0x10000 when over-subscribed
  std::uint32_t index = 0;
  for (unsigned length = 1; length <= kMaxBits; ++length) {
    start_[length] = code;
    first_[length] = index;
    code += count[length] << (16 - length);
    limit_[length] = code;
    index += count[length];
  }

  // Slots past the used symbols read as symbol 0, which is what the maker's
  // extractor delivers for damaged tables (the corpus' rar5_bad_tables archive).
  symbols_.assign(std::max<std::size_t>(lengths.size(), 1), 0);
  std::array<std::uint32_t, kMaxBits + 1> next = first_;
  for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    if (lengths[symbol] != 0) symbols_[next[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
  }

  // Each quick slot resolves as the slow path would, so damaged lengths decode
  // the same either way.
  quickLimit_ = limit_[quickBits];
  quick_.resize(std::size_t{1} << quickBits);
  for (std::uint32_t slot = 0; slot < quick_.size(); ++slot) {
    const std::uint32_t bits = slot << (16 - quickBits);
    unsigned length = 1;
    while (length < quickBits && bits >= limit_[length]) ++length;
    quick_[slot] = QuickEntry{SymbolAt(length, bits), static_cast<std::uint8_t>(length)};
  }
  return true;
}

}  // namespace zi::unrar
