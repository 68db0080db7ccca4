// PeChecksum.cpp — words summed eight bytes at a time into a wide sum, folded once at the end;
// end-around-carry addition does not care when the carries are folded in.
#include "builder/core/pe/PeChecksum.h"

#include <algorithm>
#include <cstring>

namespace zi {
namespace {

std::uint64_t Fold(std::uint64_t sum) {
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return sum;
}

}  // namespace

void PeChecksum::Add(const char* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  length_ += size;
  if (size > 0 && pending_ >= 0) {
    sum_ += static_cast<std::uint64_t>(pending_) | (std::uint64_t{bytes[0]} << 8);
    pending_ = -1;
    ++bytes;
    --size;
  }
  constexpr std::uint64_t kLanes = 0x0000FFFF0000FFFF;
  // Each step adds two 16-bit words to each 32-bit lane: 16384 steps stay below 2^32.
  constexpr std::size_t kStepsPerFold = 16384;
  while (size >= 8) {
    const std::size_t steps = std::min<std::size_t>(size / 8, kStepsPerFold);
    std::uint64_t wide = 0;
    for (std::size_t i = 0; i < steps; ++i, bytes += 8) {
      std::uint64_t v = 0;
      std::memcpy(&v, bytes, 8);  // the build targets are little-endian
      wide += (v & kLanes) + ((v >> 16) & kLanes);
    }
    size -= steps * 8;
    sum_ += (wide & 0xFFFFFFFF) + (wide >> 32);
  }
  for (; size >= 2; bytes += 2, size -= 2) sum_ += bytes[0] | (std::uint64_t{bytes[1]} << 8);
  if (size == 1) pending_ = bytes[0];
}

std::uint32_t PeChecksum::Value() const {
  const std::uint64_t sum = Fold(sum_ + (pending_ >= 0 ? static_cast<std::uint64_t>(pending_) : 0));
  return static_cast<std::uint32_t>(sum + length_);
}

}  // namespace zi
