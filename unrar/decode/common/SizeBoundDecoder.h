// SizeBoundDecoder.h — the frame of the RAR 1.5 and 2.0 decoders, whose entries
// carry no end marker: an entry ends when its declared size is unpacked.
//
// The frame owns the window and hands bytes on; a format decodes symbols into
// the window up to a position it is given. Everything outlives an entry, so a
// solid archive's next entry continues the window and the format's state.
#pragma once

#include <vector>

#include "unrar/decode/Decoder.h"
#include "unrar/decode/common/BitReader.h"
#include "unrar/decode/common/SlidingWindow.h"

namespace zi::unrar {

class SizeBoundDecoder : public Decoder {
 public:
  DecodeResult Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) final;

 protected:
  // Puts the format's state as at the start of a stream.
  virtual void Restart() = 0;
  // Reads what an entry starts with; continuing is true for a solid entry after
  // another. False when damaged.
  virtual bool StartEntry(BitReader& in, bool continuing) = 0;
  // Decodes until the window reaches end (a step may pass it). False when damaged.
  virtual bool DecodeUntil(BitReader& in, std::uint64_t end) = 0;
  // Reads what may follow the entry's last symbol for the next entry of a solid stream.
  virtual void FinishEntry(BitReader&) {}

  SlidingWindow window_;

 private:
  bool Prepare(const DecoderProperties& properties);
  bool DecodeEntry(BitReader& in, std::uint64_t end, UnpackedOutput& output);

  std::vector<std::uint8_t> inputBuffer_;  // lent to each entry's BitReader
  bool started_ = false;                   // a stream is under way that a solid entry may continue
  std::uint64_t written_ = 0;              // window position up to which bytes were handed on
};

}  // namespace zi::unrar
