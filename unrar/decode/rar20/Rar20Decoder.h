// Rar20Decoder.h — the decoder of RAR 2.0 data (algorithm versions 20 and 26):
// LZ with four repeat distances, and the multimedia mode of up to four audio channels.
#pragma once

#include <array>

#include "unrar/decode/common/MatchHistory.h"
#include "unrar/decode/common/SizeBoundDecoder.h"
#include "unrar/decode/rar20/AudioPredictor.h"
#include "unrar/decode/rar20/Rar20Tables.h"

namespace zi::unrar {

class Rar20Decoder : public SizeBoundDecoder {
 private:
  void Restart() override;
  bool StartEntry(BitReader& in, bool continuing) override;
  bool DecodeUntil(BitReader& in, std::uint64_t end) override;
  void FinishEntry(BitReader& in) override;

  bool ReadTables(BitReader& in);
  bool DecodeAudio(BitReader& in);
  bool DecodeLz(BitReader& in);
  bool DecodeMatch(BitReader& in, unsigned slot);
  bool DecodeRepeat(BitReader& in, unsigned age);
  bool Copy(std::uint32_t distance, std::uint32_t length);

  Rar20Tables tables_;
  bool tablesRead_ = false;
  MatchHistory history_;
  std::array<AudioPredictor, Rar20Tables::kMaxChannels> predictors_{};
  unsigned channel_ = 0;
  std::int32_t crossDelta_ = 0;
};

}  // namespace zi::unrar
