// DecoderFactory.cpp — stored data needs no algorithm; each compression generation has its decoder.
#include "DecoderFactory.h"

namespace zi::unrar {
namespace {

constexpr std::uint32_t kMethodStored = 0;

}  // namespace

Decoder* DecoderFactory::Select(const DecoderProperties& properties) {
  if (properties.method == kMethodStored) return &stored_;
  if (properties.version == AlgorithmVersion::Rar29) return &rar29_;
  return nullptr;
}

DecodeResult DecoderFactory::Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) {
  Decoder* decoder = Select(properties);
  return decoder ? decoder->Decode(properties, input, output) : DecodeResult::Unsupported;
}

}  // namespace zi::unrar
