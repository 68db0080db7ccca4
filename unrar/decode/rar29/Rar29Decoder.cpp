// Rar29Decoder.cpp — block switching, the LZ symbol loop, PPMd commands, and handing bytes on.
#include "unrar/decode/rar29/Rar29Decoder.h"

#include <algorithm>

#include "unrar/decode/common/EntryStreams.h"
#include "unrar/decode/common/LzSlots.h"

namespace zi::unrar {
namespace {

// Matches reach into a window at least this large, whatever the header says, so
// that a filter's block (up to the filter memory) and a flush never collide.
constexpr std::uint64_t kMinWindow = 1 << 20;
// More than any one step puts into the window.
constexpr std::uint64_t kStepMargin = 0x1000;
constexpr std::uint32_t kPpmMegabyte = 1 << 20;
constexpr unsigned kLowDistanceRepeat = 16;

}  // namespace

DecodeResult Rar29Decoder::Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) {
  if (const DecodeResult r = StartEntry(properties); r != DecodeResult::Ok) return r;
  CountedInput counted(input);
  BitReader in(counted, inputBuffer_);
  PpmRangeDecoder rc(in);
  LimitedOutput out(output, properties.unpackedSize);
  if (const std::optional<DecodeResult> r = WithoutData(in, counted, properties)) return *r;

  Step step = Step::Continue;
  if (!properties.solid || !tablesRead_ || ppmBlock_) step = ReadBlockHeader(in, rc);
  while (step == Step::Continue) step = ppmBlock_ ? DecodePpm(in, rc, out) : DecodeLz(in, rc, out);
  if (step == Step::NoMemory) return DecodeResult::NoMemory;
  if (step == Step::Damaged || in.Failed()) {
    started_ = false;  // a solid successor cannot continue from here
    return DecodeResult::DataError;
  }
  // Whatever ended decoding, the checksums decide whether the entry is whole.
  return Flush(out) ? DecodeResult::Ok : DecodeResult::DataError;
}

DecodeResult Rar29Decoder::StartEntry(const DecoderProperties& properties) {
  const std::uint64_t windowSize = std::max(properties.dictionaryBytes, kMinWindow);
  if (!properties.solid || !started_) {
    started_ = false;
    if (!window_.Reset(windowSize)) return DecodeResult::NoMemory;
    tables_.ForgetPrevious();
    tablesRead_ = ppmBlock_ = ppmStarted_ = false;
    escChar_ = 2;
    oldDistances_ = {};
    lastLength_ = prevLowDistance_ = lowDistanceRepeats_ = 0;
    filterParser_.Reset();
    started_ = true;
  } else if (!window_.Grow(windowSize)) {
    return DecodeResult::NoMemory;
  }
  filters_.Clear();
  fileStart_ = written_ = window_.Position();
  fileSize_ = properties.unpackedSize;
  flushEvery_ = window_.Size() / 2;
  checkAt_ = written_;
  return DecodeResult::Ok;
}

// Each block starts at a byte boundary with its kind: PPMd, or LZ with its codes.
Rar29Decoder::Step Rar29Decoder::ReadBlockHeader(BitReader& in, PpmRangeDecoder& rc) {
  in.AlignToByte();
  if (!in.Refilled()) return Step::Damaged;
  const std::uint32_t bits = in.Peek16();
  if (bits & 0x8000) return StartPpm(rc);
  ppmBlock_ = false;
  prevLowDistance_ = 0;
  lowDistanceRepeats_ = 0;
  if (!(bits & 0x4000)) tables_.ForgetPrevious();
  in.Skip(2);
  if (!tables_.Read(in)) return Step::Damaged;
  tablesRead_ = true;
  return Step::Continue;
}

// The PPMd block header: order and memory when the model restarts, a new escape symbol.
Rar29Decoder::Step Rar29Decoder::StartPpm(PpmRangeDecoder& rc) {
  const std::uint32_t flags = rc.Byte();
  const bool restart = (flags & 0x20) != 0;
  const std::uint32_t megabytes = restart ? rc.Byte() + 1 : 0;
  if (!restart && !ppmStarted_) return Step::Damaged;
  if (flags & 0x40) escChar_ = static_cast<int>(rc.Byte());
  rc.Init();
  if (rc.Exhausted()) return Step::Damaged;
  if (restart) {
    ppmStarted_ = false;
    int order = static_cast<int>(flags & 0x1F) + 1;
    if (order > 16) order = 16 + (order - 16) * 3;
    if (order == 1) return Step::Damaged;
    if (!ppm_.Start(order, megabytes * kPpmMegabyte)) return Step::NoMemory;
    ppmStarted_ = true;
  }
  ppmBlock_ = true;
  return Step::Continue;
}

// Hands bytes on when enough have gathered, and stops an entry that runs past its size.
Rar29Decoder::Step Rar29Decoder::Checkpoint(UnpackedOutput& out) {
  const std::uint64_t pos = window_.Position();
  if (pos - fileStart_ > fileSize_) return Step::TooLong;
  if (pos - written_ >= flushEvery_) {
    if (!Flush(out)) return Step::Damaged;
    // A filter block that never completes would let the window overwrite bytes not handed on.
    if (pos - written_ > window_.Size() - kStepMargin) return Step::Damaged;
  }
  const std::uint64_t sizeEnd = fileSize_ < UINT64_MAX - fileStart_ ? fileStart_ + fileSize_ + 1 : UINT64_MAX;
  checkAt_ = std::min(written_ + flushEvery_, sizeEnd);
  if (checkAt_ <= pos) checkAt_ = pos + 1;
  return Step::Continue;
}

bool Rar29Decoder::Flush(UnpackedOutput& out) {
  return filters_.Flush(window_, written_, window_.Position(), fileStart_, out) == FilterQueue::Result::Ok;
}

void Rar29Decoder::InsertOldDistance(std::uint32_t distance) {
  oldDistances_ = {distance, oldDistances_[0], oldDistances_[1], oldDistances_[2]};
}

Rar29Decoder::Step Rar29Decoder::DecodeLz(BitReader& in, PpmRangeDecoder& rc, UnpackedOutput& out) {
  for (;;) {
    if (!in.Refilled()) return in.Failed() ? Step::Damaged : Step::InputEnded;
    if (window_.Position() >= checkAt_) {
      if (const Step s = Checkpoint(out); s != Step::Continue) return s;
    }
    const unsigned symbol = tables_.main.Decode(in);
    if (symbol < 256) {
      window_.Put(static_cast<std::uint8_t>(symbol));
      continue;
    }
    Step step = Step::Continue;
    if (symbol >= 271) {
      step = DecodeMatch(in, symbol - 271);
    } else if (symbol == 256) {
      step = ReadEndOfBlock(in, rc);
      if (step == Step::Continue && ppmBlock_) return step;
    } else if (symbol == 257) {
      step = ReadLzFilter(in);
    } else if (symbol == 258) {
      if (lastLength_ != 0) step = CopyOld(oldDistances_[0], lastLength_);
    } else if (symbol < 263) {
      step = DecodeRepeat(in, symbol - 259);
    } else {
      const unsigned slot = symbol - 263;
      const std::uint32_t distance = kShortDistanceBase[slot] + 1 + in.Read(kShortDistanceBits[slot]);
      InsertOldDistance(distance);
      lastLength_ = 2;
      window_.Copy(distance, 2);
    }
    if (step != Step::Continue) return step;
  }
}

// A new match: length slot and bits, distance slot and bits, the low distance bits coded apart.
Rar29Decoder::Step Rar29Decoder::DecodeMatch(BitReader& in, unsigned slot) {
  std::uint32_t length = kLengthSlots.base[slot] + 3u + in.Read(kLengthSlots.bits[slot]);
  const unsigned distanceSlot = tables_.distance.Decode(in);
  std::uint32_t distance = kDistanceSlots.base[distanceSlot] + 1;
  const unsigned bits = kDistanceSlots.bits[distanceSlot];
  if (distanceSlot > 9) {
    if (bits > 4) distance += in.Read(bits - 4) << 4;
    if (lowDistanceRepeats_ > 0) {
      --lowDistanceRepeats_;
      distance += prevLowDistance_;
    } else {
      const unsigned low = tables_.lowDistance.Decode(in);
      if (low == kLowDistanceRepeat) {
        lowDistanceRepeats_ = kLowDistanceRepeat - 1;
        distance += prevLowDistance_;
      } else {
        distance += low;
        prevLowDistance_ = low;
      }
    }
  } else {
    distance += in.Read(bits);
  }
  if (distance >= 0x2000) {
    ++length;
    if (distance >= 0x40000) ++length;
  }
  InsertOldDistance(distance);
  lastLength_ = length;
  window_.Copy(distance, length);
  return Step::Continue;
}

// One of the four last distances again, moved to the front, with a new length.
Rar29Decoder::Step Rar29Decoder::DecodeRepeat(BitReader& in, unsigned index) {
  const std::uint32_t distance = oldDistances_[index];
  for (unsigned i = index; i > 0; --i) oldDistances_[i] = oldDistances_[i - 1];
  oldDistances_[0] = distance;
  const unsigned slot = tables_.repeat.Decode(in);
  const std::uint32_t length = kLengthSlots.base[slot] + 2u + in.Read(kLengthSlots.bits[slot]);
  lastLength_ = length;
  return CopyOld(distance, length);
}

// A distance from the cache is 0 only when the stream names one it never set.
Rar29Decoder::Step Rar29Decoder::CopyOld(std::uint32_t distance, std::uint32_t length) {
  if (distance == 0) return Step::Damaged;
  window_.Copy(distance, length);
  return Step::Continue;
}

// "1": a new block follows at once. "00": the entry ends. "01": the entry ends and
// the next one of a solid stream starts with new codes.
Rar29Decoder::Step Rar29Decoder::ReadEndOfBlock(BitReader& in, PpmRangeDecoder& rc) {
  const std::uint32_t bits = in.Peek16();
  if (bits & 0x8000) {
    in.Skip(1);
    tablesRead_ = false;
    return ReadBlockHeader(in, rc);
  }
  in.Skip(2);
  tablesRead_ = (bits & 0x4000) == 0;
  return Step::EndOfEntry;
}

// A filter record in an LZ block: flags, body length (in 3 bits, or one or two more bytes), body.
Rar29Decoder::Step Rar29Decoder::ReadLzFilter(BitReader& in) {
  const auto flags = static_cast<std::uint8_t>(in.Read(8));
  std::uint32_t length = (flags & 7) + 1u;
  if (length == 7) {
    length = in.Read(8) + 7;
  } else if (length == 8) {
    length = in.Read(16);
  }
  if (length == 0) return Step::Damaged;
  filterBody_.resize(length);
  for (std::uint8_t& byte : filterBody_) {
    if (!in.Refilled()) return Step::Damaged;
    byte = static_cast<std::uint8_t>(in.Read(8));
  }
  return AddFilter(flags, filterBody_);
}

Rar29Decoder::Step Rar29Decoder::AddFilter(std::uint8_t flags, std::span<const std::uint8_t> body) {
  const std::optional<PendingFilter> filter = filterParser_.Parse(flags, body, window_.Position());
  return filter && filters_.Add(*filter) ? Step::Continue : Step::Damaged;
}

Rar29Decoder::Step Rar29Decoder::DecodePpm(BitReader& in, PpmRangeDecoder& rc, UnpackedOutput& out) {
  for (;;) {
    if (window_.Position() >= checkAt_) {
      if (const Step s = Checkpoint(out); s != Step::Continue) return s;
    }
    const int symbol = ppm_.DecodeChar(rc);
    if (symbol < 0) return rc.Exhausted() ? Step::InputEnded : Step::Damaged;
    if (symbol != escChar_) {
      window_.Put(static_cast<std::uint8_t>(symbol));
      continue;
    }
    const Step step = DecodePpmEscape(in, rc, symbol);
    if (step != Step::Continue || !ppmBlock_) return step;
  }
}

// After the escape symbol: 0 a new block, 2 the entry's end, 3 a filter record,
// 4 a long match, 5 a run of the last byte; anything else stands for the escape symbol itself.
Rar29Decoder::Step Rar29Decoder::DecodePpmEscape(BitReader& in, PpmRangeDecoder& rc, int symbol) {
  std::uint32_t values[4] = {};
  const auto decode = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const int v = ppm_.DecodeChar(rc);
      if (v < 0) return false;
      values[i] = static_cast<std::uint32_t>(v);
    }
    return true;
  };
  if (!decode(1)) return rc.Exhausted() ? Step::InputEnded : Step::Damaged;
  switch (values[0]) {
    case 0:
      return ReadBlockHeader(in, rc);
    case 2:
      return Step::EndOfEntry;
    case 3:
      return ReadPpmFilter(rc);
    case 4:
      if (!decode(4)) return Step::Damaged;
      window_.Copy((values[0] << 16 | values[1] << 8 | values[2]) + 2u, values[3] + 32u);
      return Step::Continue;
    case 5:
      if (!decode(1)) return Step::Damaged;
      window_.Copy(1, values[0] + 4u);
      return Step::Continue;
    default:
      window_.Put(static_cast<std::uint8_t>(symbol));
      return Step::Continue;
  }
}

Rar29Decoder::Step Rar29Decoder::ReadPpmFilter(PpmRangeDecoder& rc) {
  const int flags = ppm_.DecodeChar(rc);
  if (flags < 0) return Step::Damaged;
  std::uint32_t length = (static_cast<std::uint32_t>(flags) & 7) + 1;
  const auto next = [&]() -> std::optional<std::uint32_t> {
    const int v = ppm_.DecodeChar(rc);
    if (v < 0) return std::nullopt;
    return static_cast<std::uint32_t>(v);
  };
  if (length == 7) {
    const auto b = next();
    if (!b) return Step::Damaged;
    length = *b + 7;
  } else if (length == 8) {
    const auto high = next();
    const auto low = high ? next() : std::nullopt;
    if (!low) return Step::Damaged;
    length = *high << 8 | *low;
  }
  if (length == 0) return Step::Damaged;
  filterBody_.resize(length);
  for (std::uint8_t& byte : filterBody_) {
    const auto b = next();
    if (!b) return Step::Damaged;
    byte = static_cast<std::uint8_t>(*b);
  }
  return AddFilter(static_cast<std::uint8_t>(flags), filterBody_);
}

}  // namespace zi::unrar
