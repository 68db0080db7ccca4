// Rar15Decoder.h — the decoder of RAR 1.5 data (algorithm version 15).
//
// No code tables are sent: flag bytes choose between literals, short matches
// and long matches; literals, long distances and flags are places in adaptive
// alphabets coded by fixed codes, which running averages of the data choose.
// A stretch of literals switches to a mode of literals only, with an escape.
#pragma once

#include <array>

#include "unrar/decode/common/MatchHistory.h"
#include "unrar/decode/common/SizeBoundDecoder.h"
#include "unrar/decode/rar15/AdaptiveOrder.h"

namespace zi::unrar {

class Rar15Decoder : public SizeBoundDecoder {
 private:
  void Restart() override;
  bool StartEntry(BitReader& in, bool continuing) override;
  bool DecodeUntil(BitReader& in, std::uint64_t end) override;

  bool Step(BitReader& in);
  // The next flag bit, reading a new flag byte when the last one is used up.
  bool NextFlag(BitReader& in);
  void ReadFlags(BitReader& in);
  bool Literal(BitReader& in);
  bool LiteralEscape(BitReader& in);
  bool ShortMatch(BitReader& in);
  bool LongMatch(BitReader& in);
  unsigned LongLength(BitReader& in) const;
  bool Copy(std::uint32_t distance, std::uint32_t length);
  bool CopyRemembered(std::uint32_t distance, std::uint32_t length);

  AdaptiveOrder literals_;
  AdaptiveOrder longDistances_;
  AdaptiveOrder flagBytes_;
  std::array<std::uint8_t, 256> shortDistances_{};  // moves a distance one place ahead each time it is used

  // Running averages and balances that pick codes and match kinds.
  std::uint32_t literalPlaces_ = 0;
  std::uint32_t longPlaces_ = 0;
  std::uint32_t shortLengths_ = 0;
  std::uint32_t longLengths_ = 0;
  std::uint32_t shortLongLengths_ = 0;
  std::uint32_t literalWeight_ = 0;
  std::uint32_t matchWeight_ = 0;
  std::uint32_t literalRun_ = 0;
  std::uint32_t longDistanceBonusFrom_ = 0;
  bool altShortLength_ = false;

  // Per entry.
  std::uint32_t flags_ = 0;
  int flagsLeft_ = 0;
  bool flagsPending_ = false;
  bool literalMode_ = false;
  unsigned repeats_ = 0;

  MatchHistory history_;
};

}  // namespace zi::unrar
