// Decoder.h — turns an entry's packed bytes into its unpacked bytes.
#pragma once

#include "unrar/decode/DecodeStreams.h"
#include "unrar/decode/DecoderProperties.h"

namespace zi::unrar {

class Decoder {
 public:
  virtual ~Decoder() = default;
  // Reads input to its end and writes what it unpacks. A failed read or write
  // ends decoding with DataError; the streams keep the reason.
  virtual DecodeResult Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) = 0;
};

}  // namespace zi::unrar
