// FilterParser.cpp — the record's bit fields, its variable-length numbers and the definitions table.
#include "unrar/decode/rar29/FilterParser.h"

namespace zi::unrar {
namespace {

constexpr std::uint8_t kFlagNumbered = 0x80;    // the record names its filter by number
constexpr std::uint8_t kFlagFarStart = 0x40;    // the block starts 258 bytes further
constexpr std::uint8_t kFlagLength = 0x20;      // the record gives the block length
constexpr std::uint8_t kFlagRegisters = 0x10;   // the record sets registers
constexpr std::uint8_t kFlagGlobalData = 0x08;  // the record carries data for the program
constexpr std::size_t kMaxDefinitions = 8192;
constexpr std::uint32_t kMaxCodeSize = 0x10000;
constexpr std::uint32_t kMaxGlobalData = 0x2000 - 0x40;
constexpr std::uint32_t kGlobalAddress = 0x3C000;  // the program's view of its parameters, in register 3

// Most significant bit first over the record's bytes; zeros past the end, as the archiver's reader gives.
class RecordBits {
 public:
  explicit RecordBits(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t Peek16() const {
    const std::size_t at = pos_ / 8;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 3; ++i) v = v << 8 | (at + i < bytes_.size() ? bytes_[at + i] : 0);
    return (v >> (8 - pos_ % 8)) & 0xFFFF;
  }
  void Skip(unsigned bits) { pos_ += bits; }
  std::uint32_t Read(unsigned bits) {
    const std::uint32_t v = Peek16() >> (16 - bits);
    Skip(bits);
    return v;
  }
  // The archiver's variable-length number: 4, 8, 16 or 32 bits after a 2-bit selector.
  std::uint32_t Number() {
    const std::uint32_t v = Peek16();
    switch (v & 0xC000) {
      case 0:
        Skip(6);
        return (v >> 10) & 0xF;
      case 0x4000:
        if ((v & 0x3C00) == 0) {
          Skip(14);
          return 0xFFFFFF00u | ((v >> 2) & 0xFF);
        }
        Skip(10);
        return (v >> 6) & 0xFF;
      case 0x8000:
        Skip(2);
        return Read(16);
      default:
        Skip(2);
        const std::uint32_t high = Read(16);
        return high << 16 | Read(16);
    }
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

void FilterParser::Reset() {
  definitions_.clear();
  last_ = 0;
}

std::optional<PendingFilter> FilterParser::Parse(std::uint8_t flags, std::span<const std::uint8_t> body,
                                                 std::uint64_t position) {
  RecordBits bits(body);
  std::size_t index = last_;
  if (flags & kFlagNumbered) {
    index = bits.Number();
    if (index == 0) {
      Reset();
    } else {
      --index;
    }
  }
  if (index > definitions_.size()) return std::nullopt;
  last_ = index;
  const bool isNew = index == definitions_.size();
  if (isNew) {
    if (definitions_.size() >= kMaxDefinitions) return std::nullopt;
    definitions_.emplace_back();
  }
  Definition& definition = definitions_[index];

  PendingFilter f;
  std::uint32_t start = bits.Number();
  if (flags & kFlagFarStart) start += 258;
  f.start = position + start;
  if (flags & kFlagLength) definition.lastLength = bits.Number();
  f.length = definition.lastLength;
  f.registers[3] = kGlobalAddress;
  f.registers[4] = f.length;
  if (flags & kFlagRegisters) {
    const std::uint32_t mask = bits.Read(7);
    for (unsigned i = 0; i < 7; ++i) {
      if (mask & (1u << i)) f.registers[i] = bits.Number();
    }
  }
  if (isNew) {
    const std::uint32_t size = bits.Number();
    if (size == 0 || size >= kMaxCodeSize) return std::nullopt;
    std::vector<std::uint8_t> code(size);
    for (std::uint8_t& byte : code) byte = static_cast<std::uint8_t>(bits.Read(8));
    definition.filter = IdentifyFilter(code);
  }
  if (!definition.filter) return std::nullopt;
  f.filter = *definition.filter;
  if (flags & kFlagGlobalData) {
    const std::uint32_t size = bits.Number();
    if (size > kMaxGlobalData) return std::nullopt;
    bits.Skip(8 * size);  // the standard filters take no data
  }
  return f;
}

}  // namespace zi::unrar
