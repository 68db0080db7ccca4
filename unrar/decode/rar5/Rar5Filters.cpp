// Rar5Filters.cpp — branch filters turn absolute call and jump targets back into relative ones.
#include "unrar/decode/rar5/Rar5Filters.h"

#include "unrar/decode/common/DeltaFilter.h"
#include "unrar/decode/common/X86Filter.h"

namespace zi::unrar {
namespace {

constexpr std::uint8_t kArmBranchOpcode = 0xEB;

// A number of 1 to 4 bytes, least significant first, its byte count in 2 bits.
std::uint32_t ReadFilterNumber(BitReader& in) {
  const unsigned bytes = in.Read(2) + 1;
  std::uint32_t value = 0;
  for (unsigned i = 0; i < bytes; ++i) value |= in.Read(8) << (8 * i);
  return value;
}

void UndoArm(std::uint32_t fileOffset, std::vector<std::uint8_t>& data) {
  for (std::size_t i = 0; i + 3 < data.size(); i += 4) {
    if (data[i + 3] != kArmBranchOpcode) continue;
    std::uint32_t target = data[i] | std::uint32_t{data[i + 1]} << 8 | std::uint32_t{data[i + 2]} << 16;
    target -= (fileOffset + static_cast<std::uint32_t>(i)) / 4;
    data[i] = static_cast<std::uint8_t>(target);
    data[i + 1] = static_cast<std::uint8_t>(target >> 8);
    data[i + 2] = static_cast<std::uint8_t>(target >> 16);
  }
}

}  // namespace

std::optional<Rar5Filter> ReadRar5Filter(BitReader& in, std::uint64_t position) {
  Rar5Filter filter;
  filter.start = position + ReadFilterNumber(in);
  filter.length = ReadFilterNumber(in);
  const std::uint32_t type = in.Read(rar5::kFilterTypeBits);
  if (type > static_cast<std::uint32_t>(Rar5FilterType::Arm) || filter.length > kRar5MaxFilterBlock)
    return std::nullopt;
  filter.type = static_cast<Rar5FilterType>(type);
  if (filter.type == Rar5FilterType::Delta) filter.channels = in.Read(rar5::kDeltaChannelBits) + 1;
  return filter;
}

const std::uint8_t* ApplyRar5Filter(const Rar5Filter& filter, std::uint64_t fileOffset, std::vector<std::uint8_t>& data,
                                    std::vector<std::uint8_t>& scratch) {
  const auto offset = static_cast<std::uint32_t>(fileOffset);
  switch (filter.type) {
    case Rar5FilterType::Delta:
      scratch.resize(data.size());
      UndoDelta(data, filter.channels, scratch);
      return scratch.data();
    case Rar5FilterType::E8:
    case Rar5FilterType::E8E9:
      UndoX86Branches(data, offset, filter.type == Rar5FilterType::E8E9, rar5::kX86PositionMask);
      return data.data();
    case Rar5FilterType::Arm:
      UndoArm(offset, data);
      return data.data();
  }
  return data.data();
}

}  // namespace zi::unrar
