// DecoderFactory.cpp — stored data needs no algorithm; every compression method is still to come.
#include "DecoderFactory.h"

namespace zi::unrar {
namespace {

constexpr std::uint32_t kMethodStored = 0;

}  // namespace

Decoder* DecoderFactory::Select(const DecoderProperties& properties) {
  if (properties.method == kMethodStored) return &stored_;
  return nullptr;
}

DecodeResult DecoderFactory::Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) {
  Decoder* decoder = Select(properties);
  return decoder ? decoder->Decode(properties, input, output) : DecodeResult::Unsupported;
}

}  // namespace zi::unrar
