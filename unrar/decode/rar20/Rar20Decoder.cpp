// Rar20Decoder.cpp — the symbol loops of both modes and the table switches between them.
#include "unrar/decode/rar20/Rar20Decoder.h"

#include "unrar/decode/common/LzSlots.h"

namespace zi::unrar {
namespace {

enum : unsigned {
  kRepeatLast = 256,
  kFirstRepeat = 257,  // 257-260: the last four distances, newest first
  kFirstShort = 261,   // 261-268: two-byte matches at short distances
  kNewTables = 269,
  kFirstLength = 270,  // 270-297: length slots of a new match
};
constexpr unsigned kAudioNewTables = 256;
// Bytes the input must still hold for a table switch to follow an entry's last symbol.
constexpr std::size_t kTrailingTablesMin = 5;

// Longer distances need longer matches to pay; the codes leave that part out.
std::uint32_t DistanceBonus(std::uint32_t distance) {
  return (distance >= 0x2000 ? 1u : 0u) + (distance >= 0x40000 ? 1u : 0u);
}

}  // namespace

void Rar20Decoder::Restart() {
  tables_.ForgetPrevious();
  tables_.audio = false;
  tables_.channels = 1;
  tablesRead_ = false;
  history_ = {};
  predictors_ = {};
  channel_ = 0;
  crossDelta_ = 0;
}

bool Rar20Decoder::StartEntry(BitReader& in, bool continuing) { return (continuing && tablesRead_) || ReadTables(in); }

bool Rar20Decoder::ReadTables(BitReader& in) {
  tablesRead_ = tables_.Read(in);
  if (channel_ >= tables_.channels) channel_ = 0;
  return tablesRead_;
}

bool Rar20Decoder::DecodeUntil(BitReader& in, std::uint64_t end) {
  while (window_.Position() < end) {
    if (!in.Refilled()) return false;
    if (!(tables_.audio ? DecodeAudio(in) : DecodeLz(in))) return false;
  }
  return true;
}

// The archiver may end an entry with a switch to the codes the next entry of a
// solid stream starts with.
void Rar20Decoder::FinishEntry(BitReader& in) {
  if (in.BytesAhead() < kTrailingTablesMin) return;
  const unsigned symbol = tables_.audio ? tables_.audioCodes[channel_].Decode(in) : tables_.main.Decode(in);
  if (symbol == (tables_.audio ? kAudioNewTables : kNewTables)) ReadTables(in);
}

bool Rar20Decoder::DecodeAudio(BitReader& in) {
  const unsigned symbol = tables_.audioCodes[channel_].Decode(in);
  if (symbol == kAudioNewTables) return ReadTables(in);
  window_.Put(predictors_[channel_].Decode(symbol, crossDelta_));
  if (++channel_ == tables_.channels) channel_ = 0;
  return true;
}

bool Rar20Decoder::DecodeLz(BitReader& in) {
  const unsigned symbol = tables_.main.Decode(in);
  if (symbol < kRepeatLast) {
    window_.Put(static_cast<std::uint8_t>(symbol));
    return true;
  }
  if (symbol >= kFirstLength) return DecodeMatch(in, symbol - kFirstLength);
  if (symbol == kNewTables) return ReadTables(in);
  if (symbol == kRepeatLast) return Copy(history_.lastDistance, history_.lastLength);
  if (symbol < kFirstShort) return DecodeRepeat(in, symbol - kRepeatLast);
  const unsigned slot = symbol - kFirstShort;
  return Copy(kShortDistanceBase[slot] + 1u + in.Read(kShortDistanceBits[slot]), 2);
}

bool Rar20Decoder::DecodeMatch(BitReader& in, unsigned slot) {
  const std::uint32_t length = kLengthSlots.base[slot] + 3u + in.Read(kLengthSlots.bits[slot]);
  const unsigned distanceSlot = tables_.distance.Decode(in);
  const std::uint32_t distance = kDistanceSlots.base[distanceSlot] + 1u + in.Read(kDistanceSlots.bits[distanceSlot]);
  return Copy(distance, length + DistanceBonus(distance));
}

// age 1 is the newest distance. Its match length has a code of its own.
bool Rar20Decoder::DecodeRepeat(BitReader& in, unsigned age) {
  const std::uint32_t distance = history_.Ago(age);
  const unsigned slot = tables_.repeat.Decode(in);
  std::uint32_t length = kLengthSlots.base[slot] + 2u + in.Read(kLengthSlots.bits[slot]);
  if (distance >= 0x101) length += 1 + DistanceBonus(distance);
  return Copy(distance, length);
}

// Every match, repeated or new, becomes the newest distance and the last match.
bool Rar20Decoder::Copy(std::uint32_t distance, std::uint32_t length) {
  history_.Remember(distance, length);
  if (length == 0) return true;
  // No archiver refers to a distance it never set.
  if (distance == 0) return false;
  window_.Copy(distance, length);
  return true;
}

}  // namespace zi::unrar
