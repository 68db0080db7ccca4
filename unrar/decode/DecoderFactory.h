// DecoderFactory.h — picks the decoder for an entry from its properties alone.
//
// The factory lives as long as the archive is open, so that a decoder can keep
// its state from one entry to the next of a solid archive.
#pragma once

#include "unrar/decode/StoredCopy.h"
#include "unrar/decode/rar15/Rar15Decoder.h"
#include "unrar/decode/rar20/Rar20Decoder.h"
#include "unrar/decode/rar29/Rar29Decoder.h"
#include "unrar/decode/rar5/Rar5Decoder.h"

namespace zi::unrar {

class DecoderFactory {
 public:
  // Unsupported, before anything is read or written, when no decoder is built in.
  DecodeResult Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output);

 private:
  Decoder* Select(const DecoderProperties& properties);

  StoredCopy stored_;
  Rar15Decoder rar15_;
  Rar20Decoder rar20_;
  Rar29Decoder rar29_;
  Rar5Decoder rar5_;
};

}  // namespace zi::unrar
