// Rar29Decoder.h — the decoder of RAR 2.9 to 4.x data: LZ and PPMd blocks, filters, solid streams.
//
// Everything here outlives an entry: a solid archive's next entry continues the
// window, the codes, the PPMd model and the filter definitions of the one before.
#pragma once

#include <array>

#include "unrar/decode/Decoder.h"
#include "unrar/decode/common/SlidingWindow.h"
#include "unrar/decode/rar29/FilterQueue.h"
#include "unrar/decode/rar29/LzTables.h"
#include "unrar/decode/rar29/PpmModel.h"

namespace zi::unrar {

class Rar29Decoder : public Decoder {
 public:
  DecodeResult Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) override;

 private:
  // How decoding goes on after a step: the entry's end marker, the input's end,
  // more bytes than the entry holds, or a failure.
  enum class Step { Continue, EndOfEntry, InputEnded, TooLong, Damaged, NoMemory };

  DecodeResult StartEntry(const DecoderProperties& properties);
  Step ReadBlockHeader(BitReader& in, PpmRangeDecoder& rc);
  Step StartPpm(PpmRangeDecoder& rc);
  Step DecodeLz(BitReader& in, PpmRangeDecoder& rc, UnpackedOutput& out);
  Step DecodeMatch(BitReader& in, unsigned symbol);
  Step DecodeRepeat(BitReader& in, unsigned symbol);
  Step CopyOld(std::uint32_t distance, std::uint32_t length);
  Step ReadEndOfBlock(BitReader& in, PpmRangeDecoder& rc);
  Step ReadLzFilter(BitReader& in);
  Step DecodePpm(BitReader& in, PpmRangeDecoder& rc, UnpackedOutput& out);
  Step DecodePpmEscape(BitReader& in, PpmRangeDecoder& rc, int symbol);
  Step ReadPpmFilter(PpmRangeDecoder& rc);
  Step AddFilter(std::uint8_t flags, std::span<const std::uint8_t> body);
  Step Checkpoint(UnpackedOutput& out);
  bool Flush(UnpackedOutput& out);
  void InsertOldDistance(std::uint32_t distance);

  SlidingWindow window_;
  LzTables tables_;
  PpmModel ppm_;
  FilterParser filterParser_;
  FilterQueue filters_;
  std::vector<std::uint8_t> filterBody_;
  std::vector<std::uint8_t> inputBuffer_;  // lent to each entry's BitReader

  bool started_ = false;     // a stream is under way that a solid entry may continue
  bool tablesRead_ = false;  // the LZ codes are there to continue with
  bool ppmBlock_ = false;
  bool ppmStarted_ = false;  // a PPMd block may continue the model without restarting it
  int escChar_ = 2;          // introduces PPMd blocks' commands
  std::array<std::uint32_t, 4> oldDistances_{};
  std::uint32_t lastLength_ = 0;
  std::uint32_t prevLowDistance_ = 0;
  unsigned lowDistanceRepeats_ = 0;

  std::uint64_t fileStart_ = 0;  // window position of the entry's first byte
  std::uint64_t fileSize_ = 0;
  std::uint64_t written_ = 0;  // window position up to which bytes were handed on
  std::uint64_t flushEvery_ = 0;
  std::uint64_t checkAt_ = 0;  // window position of the next checkpoint
};

}  // namespace zi::unrar
