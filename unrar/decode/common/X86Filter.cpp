// X86Filter.cpp — only targets within the 16 MB the archiver assumes for a file were made absolute.
#include "unrar/decode/common/X86Filter.h"

#include "common/core/LittleEndian.h"

namespace zi::unrar {
namespace {

constexpr std::uint32_t kFileSize = 0x1000000;

}  // namespace

void UndoX86Branches(std::span<std::uint8_t> data, std::uint32_t fileOffset, bool jumpsToo,
                     std::uint32_t positionMask) {
  for (std::size_t i = 0; i + 4 < data.size();) {
    const std::uint8_t op = data[i++];
    if (op != 0xE8 && !(jumpsToo && op == 0xE9)) continue;
    const std::uint32_t at = (static_cast<std::uint32_t>(i) + fileOffset) & positionMask;
    const std::uint32_t address = Load32Le(&data[i]);
    if (address & 0x80000000u) {
      if (((address + at) & 0x80000000u) == 0) Store32Le(&data[i], address + kFileSize);
    } else if ((address - kFileSize) & 0x80000000u) {
      Store32Le(&data[i], address - at);
    }
    i += 4;
  }
}

}  // namespace zi::unrar
