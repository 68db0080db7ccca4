// AdaptiveOrder.h — the adaptive alphabets of RAR 1.5: 256 symbols kept in order
// of how often they were taken, so that a fixed code of places codes them.
//
// Each place holds a symbol and its count. Taking a symbol counts it and moves
// it to the front of the places with its old count; a count that reaches the
// alphabet's limit first resets all counts by place, eight groups of 32.
#pragma once

#include <array>
#include <cstdint>

namespace zi::unrar {

class AdaptiveOrder {
 public:
  // Symbols in the order 0, 1, ..., 255 (or, descending, 0, 255, 254, ..., 1); all counts zero.
  void Reset(bool descending);
  // Counts set by place, as after a count reached its limit.
  void Rescale();
  // The symbol at place (0-255), counted and moved. A count may grow up to limit.
  std::uint8_t Take(unsigned place, unsigned limit);

 private:
  std::array<std::uint16_t, 256> entries_{};    // symbol << 8 | count
  std::array<std::uint8_t, 256> groupStart_{};  // by count: the place the next symbol to reach count + 1 moves to
};

}  // namespace zi::unrar
