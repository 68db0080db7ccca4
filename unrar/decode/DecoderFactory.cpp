// DecoderFactory.cpp — stored data needs no algorithm; compressed data goes by algorithm version.
#include "unrar/decode/DecoderFactory.h"

#include <array>
#include <utility>

namespace zi::unrar {
namespace {

constexpr std::uint32_t kMethodStored = 0;

}  // namespace

Decoder* DecoderFactory::Select(const DecoderProperties& properties) {
  if (properties.method == kMethodStored) return &stored_;
  const std::array<std::pair<AlgorithmVersion, Decoder*>, 5> compressed{{
      {AlgorithmVersion::Rar15, &rar15_},
      {AlgorithmVersion::Rar20, &rar20_},
      {AlgorithmVersion::Rar29, &rar29_},
      {AlgorithmVersion::Rar50, &rar5_},
      {AlgorithmVersion::Rar70, &rar5_},
  }};
  for (const auto& [version, decoder] : compressed) {
    if (version == properties.version) return decoder;
  }
  return nullptr;
}

DecodeResult DecoderFactory::Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) {
  Decoder* decoder = Select(properties);
  return decoder ? decoder->Decode(properties, input, output) : DecodeResult::Unsupported;
}

}  // namespace zi::unrar
