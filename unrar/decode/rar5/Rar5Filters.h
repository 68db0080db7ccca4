// Rar5Filters.h — the transforms RAR 5 applies to stretches of unpacked data: delta and x86/ARM branch addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "unrar/decode/common/BitReader.h"
#include "unrar/format/Rar5Codes.h"

namespace zi::unrar {

// Larger blocks are never written; the bound keeps damaged data from asking for more memory.
inline constexpr std::uint32_t kRar5MaxFilterBlock = rar5::kMaxFilterBlock;

enum class Rar5FilterType : std::uint8_t { Delta = 0, E8 = 1, E8E9 = 2, Arm = 3 };

struct Rar5Filter {
  std::uint64_t start = 0;  // stream position of the first filtered byte
  std::uint32_t length = 0;
  Rar5FilterType type = Rar5FilterType::Delta;
  std::uint32_t channels = 0;  // Delta only
};

// Reads a filter record; start is made absolute from position, the stream
// position where the record occurs. Nothing when the record is damaged or its
// block is larger than any filter may be.
std::optional<Rar5Filter> ReadRar5Filter(BitReader& in, std::uint64_t position);

// Undoes the filter on data (the filtered block as unpacked), whose first byte
// lies fileOffset bytes into the entry. Returns the original bytes: data
// itself, or scratch for filters that cannot work in place.
const std::uint8_t* ApplyRar5Filter(const Rar5Filter& filter, std::uint64_t fileOffset, std::vector<std::uint8_t>& data,
                                    std::vector<std::uint8_t>& scratch);

}  // namespace zi::unrar
