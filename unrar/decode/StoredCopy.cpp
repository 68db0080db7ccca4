// StoredCopy.cpp — copying in large chunks: each chunk is one progress report to the caller.
#include "unrar/decode/StoredCopy.h"

namespace zi::unrar {
namespace {

constexpr std::size_t kChunkSize = 1 << 20;

}  // namespace

DecodeResult StoredCopy::Decode(const DecoderProperties&, PackedInput& input, UnpackedOutput& output) {
  if (buffer_.empty()) buffer_.resize(kChunkSize);
  for (;;) {
    const auto n = input.Read(buffer_.data(), buffer_.size());
    if (!n) return DecodeResult::DataError;
    if (*n == 0) return DecodeResult::Ok;
    if (!output.Write(buffer_.data(), *n)) return DecodeResult::DataError;
  }
}

}  // namespace zi::unrar
