// EntryStreams.h — wrappers that fit the streams to one entry: counting what
// the packed data held, and handing on no more than the entry's size.
#pragma once

#include <algorithm>
#include <optional>

#include "unrar/decode/DecodeStreams.h"
#include "unrar/decode/DecoderProperties.h"
#include "unrar/decode/common/BitReader.h"

namespace zi::unrar {

// Counts what the entry's packed data held, to tell an empty entry from a damaged one.
class CountedInput : public PackedInput {
 public:
  explicit CountedInput(PackedInput& input) : input_(input) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override {
    const auto n = input_.Read(buffer, count);
    if (n) total_ += *n;
    return n;
  }
  std::uint64_t Total() const { return total_; }

 private:
  PackedInput& input_;
  std::uint64_t total_ = 0;
};

// Hands on no more than the entry holds: the last step may reach past its end.
class LimitedOutput : public UnpackedOutput {
 public:
  LimitedOutput(UnpackedOutput& output, std::uint64_t limit) : output_(output), left_(limit) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size, left_));
    left_ -= n;
    return n == 0 || output_.Write(data, n);
  }

 private:
  UnpackedOutput& output_;
  std::uint64_t left_;
};

// Fills in's buffer and answers for an entry that has no packed data: an empty
// file, which a solid stream passes as it passes any other entry, or damage.
// Nothing when there is data to decode.
inline std::optional<DecodeResult> WithoutData(BitReader& in, const CountedInput& counted,
                                               const DecoderProperties& properties) {
  if (!in.Refill()) return DecodeResult::DataError;
  if (counted.Total() != 0) return std::nullopt;
  return properties.unpackedSize == 0 ? DecodeResult::Ok : DecodeResult::DataError;
}

}  // namespace zi::unrar
