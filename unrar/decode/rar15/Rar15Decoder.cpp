// Rar15Decoder.cpp — the flag-driven step, literals, short and long matches, and their adaptation.
#include "unrar/decode/rar15/Rar15Decoder.h"

#include <bit>

#include "unrar/decode/rar15/FixedCodes.h"

namespace zi::unrar {
namespace {

// Counts may grow up to these before the alphabet is rescaled.
constexpr unsigned kLiteralCountLimit = 0xA1;
constexpr unsigned kCountLimit = 0xFF;
constexpr unsigned kLiteralRunForLiteralMode = 16;

// The short match codes: a pattern in the first bits of the next byte. Index 0-8
// is a length, 9 repeats the last match, 10-13 take an old distance, 14 a long distance.
struct ShortCode {
  std::uint8_t bits;
  std::uint8_t pattern;
};
constexpr std::size_t kShortCodes = 15;
constexpr ShortCode kShortCodesA[kShortCodes] = {{1, 0x00}, {3, 0xA0}, {4, 0xD0}, {4, 0xE0}, {5, 0xF0},
                                                 {6, 0xF8}, {7, 0xFC}, {8, 0xFE}, {8, 0xFF}, {4, 0xC0},
                                                 {4, 0x80}, {5, 0x90}, {6, 0x98}, {6, 0x9C}, {4, 0xB0}};
constexpr ShortCode kShortCodesB[kShortCodes] = {{2, 0x00}, {3, 0x40}, {3, 0x60}, {3, 0xA0}, {4, 0xD0},
                                                 {4, 0xE0}, {5, 0xF0}, {6, 0xF8}, {6, 0xFC}, {4, 0xC0},
                                                 {4, 0x80}, {5, 0x90}, {6, 0x98}, {6, 0x9C}, {4, 0xB0}};
// The one code of each set whose length a stream can switch between 3 and 4 bits.
constexpr std::size_t kSwitchableA = 1;
constexpr std::size_t kSwitchableB = 3;
constexpr unsigned kShortCodesBFrom = 37;  // average short length from which set B is used

enum : unsigned { kRepeatLast = 9, kOldDistance = 10, kLongDistance = 14 };

const FixedCode& LiteralCode(std::uint32_t average) {
  if (average > 0x75FF) return kPlaces4;
  if (average > 0x5DFF) return kPlaces3;
  if (average > 0x35FF) return kPlaces2;
  if (average > 0x0DFF) return kPlaces1;
  return kPlaces0;
}

const FixedCode& LongDistanceCode(std::uint32_t average) {
  if (average > 0x28FF) return kPlaces2;
  if (average > 0x06FF) return kPlaces1;
  return kPlaces0;
}

// A running average over about 2^shift values.
void Average(std::uint32_t& average, std::uint32_t value, unsigned shift) {
  average += value;
  average -= average >> shift;
}

// One side gains, and when it saturates the other side halves.
void Gain(std::uint32_t& winner, std::uint32_t& loser) {
  winner += 16;
  if (winner > 0xFF) {
    winner = 0x90;
    loser >>= 1;
  }
}

}  // namespace

void Rar15Decoder::Restart() {
  literals_.Reset(false);
  longDistances_.Reset(false);
  longDistances_.Rescale();
  flagBytes_.Reset(true);
  for (unsigned i = 0; i < shortDistances_.size(); ++i) shortDistances_[i] = static_cast<std::uint8_t>(i);
  longPlaces_ = shortLengths_ = longLengths_ = shortLongLengths_ = literalRun_ = 0;
  altShortLength_ = false;
  literalPlaces_ = 0x3500;
  longDistanceBonusFrom_ = 0x2001;
  literalWeight_ = matchWeight_ = 0x80;
  history_ = {};
}

bool Rar15Decoder::StartEntry(BitReader&, bool) {
  flags_ = 0;
  flagsLeft_ = 0;
  flagsPending_ = true;
  literalMode_ = false;
  repeats_ = 0;
  return true;
}

bool Rar15Decoder::DecodeUntil(BitReader& in, std::uint64_t end) {
  if (flagsPending_) {
    if (!in.Refilled()) return false;
    ReadFlags(in);
    flagsLeft_ = 8;
    flagsPending_ = false;
  }
  while (window_.Position() < end) {
    if (!in.Refilled() || !Step(in)) return false;
  }
  return true;
}

// Flag 1 and flags 01 choose literal or long match, the more frequent of the
// two by the first; flags 00 a short match.
bool Rar15Decoder::Step(BitReader& in) {
  if (literalMode_) return Literal(in);
  const bool matchesLead = matchWeight_ > literalWeight_;
  if (NextFlag(in)) return matchesLead ? LongMatch(in) : Literal(in);
  if (NextFlag(in)) return matchesLead ? Literal(in) : LongMatch(in);
  return ShortMatch(in);
}

bool Rar15Decoder::NextFlag(BitReader& in) {
  if (--flagsLeft_ < 0) {
    ReadFlags(in);
    flagsLeft_ = 7;
  }
  const bool flag = (flags_ & 0x80) != 0;
  flags_ = (flags_ << 1) & 0xFF;
  return flag;
}

// The code has one more place than the alphabet; that one leaves the flags as they are.
void Rar15Decoder::ReadFlags(BitReader& in) {
  const unsigned place = kPlaces2.Decode(in);
  if (place < 256) flags_ = flagBytes_.Take(place, kCountLimit);
}

bool Rar15Decoder::Literal(BitReader& in) {
  const unsigned index = LiteralCode(literalPlaces_).Decode(in);
  unsigned place = index & 0xFF;
  if (literalMode_) {
    // In literal mode the first code is the escape and the others move up one place.
    if (index == 0) return LiteralEscape(in);
    place = index - 1;
  } else if (literalRun_++ >= kLiteralRunForLiteralMode && flagsLeft_ == 0) {
    literalMode_ = true;
  }
  Average(literalPlaces_, place, 8);
  Gain(literalWeight_, matchWeight_);
  window_.Put(literals_.Take(place, kLiteralCountLimit));
  return true;
}

// 1: back to flags. 0: a match of 3 or 4 bytes, its distance a place and 5 bits.
bool Rar15Decoder::LiteralEscape(BitReader& in) {
  if (in.Read(1) != 0) {
    literalRun_ = 0;
    literalMode_ = false;
    return true;
  }
  const std::uint32_t length = in.Read(1) != 0 ? 4 : 3;
  const std::uint32_t high = kPlaces2.Decode(in);
  return Copy(high << 5 | in.Read(5), length);
}

bool Rar15Decoder::ShortMatch(BitReader& in) {
  literalRun_ = 0;
  // After two repeats of the last match, one bit says whether a third follows.
  if (repeats_ == 2) {
    if (in.Read(1) != 0) return Copy(history_.lastDistance, history_.lastLength);
    repeats_ = 0;
  }
  const bool setB = shortLengths_ >= kShortCodesBFrom;
  const ShortCode* codes = setB ? kShortCodesB : kShortCodesA;
  const std::size_t switchable = setB ? kSwitchableB : kSwitchableA;
  const std::uint32_t next = in.Peek(8);
  unsigned code = 0;
  unsigned bits = 0;
  for (; code < kShortCodes; ++code) {
    bits = code == switchable ? (altShortLength_ ? 4 : 3) : codes[code].bits;
    if (((next ^ codes[code].pattern) >> (8 - bits)) == 0) break;
  }
  if (code == kShortCodes) return false;
  in.Skip(bits);

  if (code == kRepeatLast) {
    ++repeats_;
    return Copy(history_.lastDistance, history_.lastLength);
  }
  repeats_ = 0;
  if (code == kLongDistance) {
    const std::uint32_t length = kLengths2.Decode(in) + 5;
    const std::uint32_t distance = in.Peek(15) | 0x8000;
    in.Skip(15);
    // The last match, but no old distance.
    history_.lastDistance = distance;
    history_.lastLength = length;
    return Copy(distance, length);
  }
  if (code >= kOldDistance) {
    const std::uint32_t distance = history_.Ago(code - kRepeatLast);
    std::uint32_t length = kLengths1.Decode(in) + 2;
    // The longest length at the newest distance is no match: it switches a short code's length.
    if (length == 0x101 && code == kOldDistance) {
      altShortLength_ = !altShortLength_;
      return true;
    }
    if (distance > 256) ++length;
    if (distance >= longDistanceBonusFrom_) ++length;
    return CopyRemembered(distance, length);
  }
  Average(shortLengths_, code, 4);
  const unsigned place = kPlaces2.Decode(in) & 0xFF;
  const std::uint8_t distance = shortDistances_[place];
  if (place > 0) {
    shortDistances_[place] = shortDistances_[place - 1];
    shortDistances_[place - 1] = distance;
  }
  return CopyRemembered(distance + 1u, code + 2);
}

// Short averages read the length bit by bit (a run of zeros, or 8 zeros and a
// byte); longer ones through a code.
unsigned Rar15Decoder::LongLength(BitReader& in) const {
  if (longLengths_ >= 122) return kLengths2.Decode(in);
  if (longLengths_ >= 64) return kLengths1.Decode(in);
  const std::uint32_t next = in.Peek16();
  if (next < 0x100) {
    in.Skip(16);
    return next;
  }
  const auto zeros = static_cast<unsigned>(std::countl_zero(static_cast<std::uint16_t>(next)));
  in.Skip(zeros + 1);
  return zeros;
}

bool Rar15Decoder::LongMatch(BitReader& in) {
  literalRun_ = 0;
  Gain(matchWeight_, literalWeight_);
  const std::uint32_t oldLongLengths = longLengths_;
  std::uint32_t length = LongLength(in);
  Average(longLengths_, length, 5);

  const unsigned place = LongDistanceCode(longPlaces_).Decode(in);
  Average(longPlaces_, place, 8);
  const std::uint32_t high = longDistances_.Take(place & 0xFF, kCountLimit);
  const std::uint32_t distance = (high << 8 | in.Peek(8)) >> 1;
  in.Skip(7);

  const std::uint32_t oldShortLongLengths = shortLongLengths_;
  if (length != 1 && length != 4) {
    if (length == 0 && distance <= longDistanceBonusFrom_) {
      Average(shortLongLengths_, 1, 8);
    } else if (shortLongLengths_ > 0) {
      --shortLongLengths_;
    }
  }
  length += 3;
  if (distance >= longDistanceBonusFrom_) ++length;
  if (distance <= 256) length += 8;
  const bool farther = oldShortLongLengths > 0xB0 || (literalPlaces_ >= 0x2A00 && oldLongLengths < 0x40);
  longDistanceBonusFrom_ = farther ? 0x7F00 : 0x2001;
  return CopyRemembered(distance, length);
}

// The match's distance becomes the newest old distance, and the match the last one.
bool Rar15Decoder::CopyRemembered(std::uint32_t distance, std::uint32_t length) {
  history_.Remember(distance, length);
  return Copy(distance, length);
}

bool Rar15Decoder::Copy(std::uint32_t distance, std::uint32_t length) {
  if (length == 0) return true;
  // No archiver refers to a distance it never set.
  if (distance == 0) return false;
  window_.Copy(distance, length);
  return true;
}

}  // namespace zi::unrar
