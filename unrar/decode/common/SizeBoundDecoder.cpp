// SizeBoundDecoder.cpp — window set-up, decoding in pieces of half the window, handing bytes on.
#include "unrar/decode/common/SizeBoundDecoder.h"

#include <algorithm>

#include "unrar/decode/common/EntryStreams.h"

namespace zi::unrar {
namespace {

// Both formats' distances stay within 1 MB; a smaller dictionary still gets this much.
constexpr std::uint64_t kMinWindow = 1 << 20;

}  // namespace

bool SizeBoundDecoder::Prepare(const DecoderProperties& properties) {
  const std::uint64_t windowSize = std::max(properties.dictionaryBytes, kMinWindow);
  if (properties.solid && started_) return window_.Grow(windowSize);
  started_ = false;
  if (!window_.Reset(windowSize)) return false;
  written_ = 0;
  Restart();
  return true;
}

DecodeResult SizeBoundDecoder::Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) {
  const bool continuing = properties.solid && started_;
  if (!Prepare(properties)) return DecodeResult::NoMemory;
  CountedInput counted(input);
  BitReader in(counted, inputBuffer_);
  if (const std::optional<DecodeResult> r = WithoutData(in, counted, properties)) {
    if (*r != DecodeResult::Ok) started_ = false;
    return *r;
  }

  const std::uint64_t start = window_.Position();
  const std::uint64_t end = start + std::min(properties.unpackedSize, UINT64_MAX - start);
  LimitedOutput out(output, properties.unpackedSize);
  started_ = StartEntry(in, continuing) && DecodeEntry(in, end, out);
  return started_ ? DecodeResult::Ok : DecodeResult::DataError;
}

// Half the window at a time, so that nothing is overwritten before it was handed on.
bool SizeBoundDecoder::DecodeEntry(BitReader& in, std::uint64_t end, UnpackedOutput& output) {
  const std::uint64_t piece = window_.Size() / 2;
  while (window_.Position() < end) {
    const std::uint64_t target = std::min(end, written_ + piece);
    if (!DecodeUntil(in, target) || in.Failed() || in.Overrun()) return false;
    if (!window_.Emit(written_, window_.Position(), output)) return false;
    written_ = window_.Position();
  }
  if (in.Refilled()) FinishEntry(in);
  return !in.Failed();
}

}  // namespace zi::unrar
