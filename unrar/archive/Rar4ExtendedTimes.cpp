// Rar4ExtendedTimes.cpp — a 16-bit flag word, four bits for each of the modification, creation,
// access and archiving times in that order, then each stored time: its MS-DOS time (the
// modification time uses the header's) and up to three bytes of 100-ns ticks below the second.
#include "unrar/archive/Rar4ExtendedTimes.h"

#include "common/core/ArchiveTimes.h"
#include "unrar/archive/HeaderBytes.h"

namespace zi::unrar {
namespace {

constexpr unsigned kStored = 0x8;
constexpr unsigned kOddSecond = 0x4;  // MS-DOS times count two seconds at a time
constexpr unsigned kTickBytes = 0x3;
constexpr std::uint64_t kTicksPerSecond = 10'000'000;

// The bytes hold the high-order part of a 24-bit tick count, lowest byte first.
std::uint64_t ReadTicks(HeaderBytes& r, unsigned count) {
  std::uint64_t ticks = 0;
  for (unsigned i = 0; i < count; ++i) ticks |= std::uint64_t{r.U8()} << (8 * (3 - count + i));
  return ticks;
}

}  // namespace

void ReadExtendedTimes(std::string_view bytes, Entry& e) {
  HeaderBytes r(bytes);
  const std::uint16_t flags = r.U16();
  StoredTime* const times[] = {&e.mtime, &e.ctime, &e.atime, nullptr};
  for (int i = 0; i < 4; ++i) {
    const unsigned bits = flags >> (12 - 4 * i) & 0xF;
    if (!(bits & kStored)) continue;
    const std::uint32_t dosTime = i == 0 ? e.dosTime : r.U32();
    const std::uint64_t ticks = ReadTicks(r, bits & kTickBytes);
    if (!r.Ok()) return;
    const std::uint64_t base = DosTimeToFileTime(dosTime);
    if (times[i] && base != 0) times[i]->ticks = base + ((bits & kOddSecond) ? kTicksPerSecond : 0) + ticks;
  }
}

}  // namespace zi::unrar
