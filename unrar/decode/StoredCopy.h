// StoredCopy.h — the decoder of stored entries: the packed bytes are the file's bytes.
#pragma once

#include <vector>

#include "unrar/decode/Decoder.h"

namespace zi::unrar {

class StoredCopy : public Decoder {
 public:
  DecodeResult Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) override;

 private:
  std::vector<std::uint8_t> buffer_;
};

}  // namespace zi::unrar
