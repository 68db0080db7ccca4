// Rar5Filters.cpp — branch filters turn absolute call and jump targets back into relative ones.
#include "Rar5Filters.h"

#include "../../base/LittleEndian.h"

namespace zi::unrar {
namespace {

// x86 targets are taken modulo 16 MB.
constexpr std::uint32_t kE8FileSize = 0x1000000;
constexpr std::uint8_t kArmBranchOpcode = 0xEB;

// A number of 1 to 4 bytes, least significant first, its byte count in 2 bits.
std::uint32_t ReadFilterNumber(BitReader& in) {
  const unsigned bytes = in.Read(2) + 1;
  std::uint32_t value = 0;
  for (unsigned i = 0; i < bytes; ++i) value |= in.Read(8) << (8 * i);
  return value;
}

void UndoDelta(std::uint32_t channels, const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out) {
  out.resize(data.size());
  std::size_t source = 0;
  for (std::uint32_t channel = 0; channel < channels; ++channel) {
    std::uint8_t previous = 0;
    for (std::size_t i = channel; i < data.size(); i += channels) {
      previous = static_cast<std::uint8_t>(previous - data[source++]);
      out[i] = previous;
    }
  }
}

void UndoE8(bool withE9, std::uint32_t fileOffset, std::vector<std::uint8_t>& data) {
  const std::size_t size = data.size();
  for (std::size_t i = 0; i + 4 < size;) {
    const std::uint8_t opcode = data[i++];
    if (opcode != 0xE8 && !(withE9 && opcode == 0xE9)) continue;
    const std::uint32_t offset = (static_cast<std::uint32_t>(i) + fileOffset) % kE8FileSize;
    const std::uint32_t address = Load32Le(&data[i]);
    if (address & 0x80000000u) {
      if (((address + offset) & 0x80000000u) == 0) Store32Le(&data[i], address + kE8FileSize);
    } else if ((address - kE8FileSize) & 0x80000000u) {
      Store32Le(&data[i], address - offset);
    }
    i += 4;
  }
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
  const std::uint32_t type = in.Read(3);
  if (type > static_cast<std::uint32_t>(Rar5FilterType::Arm) || filter.length > kRar5MaxFilterBlock)
    return std::nullopt;
  filter.type = static_cast<Rar5FilterType>(type);
  if (filter.type == Rar5FilterType::Delta) filter.channels = in.Read(5) + 1;
  return filter;
}

const std::uint8_t* ApplyRar5Filter(const Rar5Filter& filter, std::uint64_t fileOffset, std::vector<std::uint8_t>& data,
                                    std::vector<std::uint8_t>& scratch) {
  const auto offset = static_cast<std::uint32_t>(fileOffset);
  switch (filter.type) {
    case Rar5FilterType::Delta:
      UndoDelta(filter.channels, data, scratch);
      return scratch.data();
    case Rar5FilterType::E8:
    case Rar5FilterType::E8E9:
      UndoE8(filter.type == Rar5FilterType::E8E9, offset, data);
      return data.data();
    case Rar5FilterType::Arm:
      UndoArm(offset, data);
      return data.data();
  }
  return data.data();
}

}  // namespace zi::unrar
