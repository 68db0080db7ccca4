// ArchiveTotals.h — the setup archive's size totals, as the RAR component reports them.
#pragma once

#include <cstdint>

#include "common/core/Text.h"

namespace zi {

struct ArchiveTotals {
  std::uint64_t UnCompressedSize = 0;
  std::uint64_t CompressedSize = 0;
};

class ArchiveTotalsSource {
 public:
  virtual ~ArchiveTotalsSource() = default;
  // Opens the archive and adds up its entries; an archive that cannot be read
  // gives 0. Nothing on disk changes.
  virtual ArchiveTotals ReadTotals() = 0;
};

// The room an install asks for, in units of 1,048,576 bytes: the unpacked
// files plus the archive itself, truncated; beyond 32 bits it stays at the largest value.
std::int32_t ApplicationSizeOf(const ArchiveTotals& totals);

}  // namespace zi
