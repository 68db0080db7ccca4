// Rar5Decoder.cpp — symbols of the main code are literals, a filter record, or one of three kinds of match.
#include "unrar/decode/rar5/Rar5Decoder.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "unrar/decode/common/EntryStreams.h"
#include "unrar/format/Rar5Codes.h"

namespace zi::unrar {
namespace {

using namespace rar5;

// The longest match: the longest coded length plus the additions for long distances.
constexpr std::uint64_t kMaxMatch = kMaxCodedLength + std::size(kLengthBonusBounds);
constexpr std::size_t kMaxPendingFilters = 8192;

// The largest dictionaries each algorithm version can declare.
constexpr std::uint64_t kMaxDictionary50 = std::uint64_t{4} << 30;
constexpr std::uint64_t kMaxDictionary70 = std::uint64_t{64} << 30;
// The ring may grow to the dictionary, but never beyond the data that can
// reach it. It starts small and doubles as data comes, so that a damaged
// header that declares much unpacks little and reserves little. Only a filter
// block, which must be whole in the ring to be undone, takes it further.
constexpr std::uint64_t kMinRing = std::uint64_t{256} << 10;
constexpr std::uint64_t kFirstRing = std::uint64_t{1} << 20;
constexpr std::uint64_t kMaxFilterRoom = kRar5MaxFilterBlock + 2 * kMaxMatch;

constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

}  // namespace

DecodeResult Rar5Decoder::Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) {
  const DecodeResult prepared = Prepare(properties);
  if (prepared != DecodeResult::Ok) return prepared;
  CountedInput counted(input);
  BitReader in(counted, inputBuffer_);
  std::optional<DecodeResult> result = WithoutData(in, counted, properties);
  if (!result) result = DecodeEntry(in, properties.version == AlgorithmVersion::Rar70, output);
  continuable_ = *result == DecodeResult::Ok;
  return *result;
}

DecodeResult Rar5Decoder::Prepare(const DecoderProperties& properties) {
  // An entry that fails here leaves nothing for a solid entry after it to build on.
  const bool continues = properties.solid && continuable_;
  continuable_ = false;
  const std::uint64_t maxDictionary =
      properties.version == AlgorithmVersion::Rar70 ? kMaxDictionary70 : kMaxDictionary50;
  if (properties.dictionaryBytes > maxDictionary) return DecodeResult::LargeDict;

  entryStart_ = continues ? window_.Position() : 0;
  limit_ = properties.unpackedSize > kNoLimit - entryStart_ ? kNoLimit : entryStart_ + properties.unpackedSize;
  ringBound_ = std::min(properties.dictionaryBytes, std::max(limit_, kMinRing));
  if (ringBound_ > std::numeric_limits<std::size_t>::max() / 2) return DecodeResult::LargeDict;

  if (!continues) {
    if (!window_.Reset(std::min(ringBound_, kFirstRing))) return DecodeResult::NoMemory;
    tablesRead_ = false;
    distances_ = {};
    lastLength_ = 0;
  }
  flushed_ = entryStart_;
  filters_.clear();
  filtersEnd_ = entryStart_;
  return DecodeResult::Ok;
}

DecodeResult Rar5Decoder::DecodeEntry(BitReader& in, bool extendedDistances, UnpackedOutput& output) {
  for (;;) {
    Rar5BlockHeader header;
    if (!ReadRar5BlockHeader(in, header)) return DecodeResult::DataError;
    if (header.hasTables) {
      if (!ReadRar5Tables(in, extendedDistances, tables_)) return DecodeResult::DataError;
      tablesRead_ = true;
    }
    if (!tablesRead_) return DecodeResult::DataError;
    const DecodeResult block = DecodeBlock(in, header.endBit, output);
    if (block != DecodeResult::Ok) return block;
    // The last symbol may end past the block, as the maker's extractor accepts;
    // never past the data.
    if (in.Overrun()) return DecodeResult::DataError;
    if (header.last || window_.Position() >= limit_) break;
  }
  return Flush(output, true) ? DecodeResult::Ok : DecodeResult::DataError;
}

DecodeResult Rar5Decoder::DecodeBlock(BitReader& in, std::uint64_t endBit, UnpackedOutput& output) {
  std::uint64_t roomEnd = RoomEnd();
  while (in.BitPosition() < endBit) {
    if (!in.Refilled()) return DecodeResult::DataError;
    if (window_.Position() + kMaxMatch > roomEnd) {
      const DecodeResult made = MakeRoom(output);
      if (made != DecodeResult::Ok) return made;
      roomEnd = RoomEnd();
    }
    if (window_.Position() >= limit_) return DecodeResult::Ok;

    const unsigned symbol = tables_.main.Decode(in);
    if (symbol < kSymbolFilter) {
      window_.Put(static_cast<std::uint8_t>(symbol));
    } else if (symbol >= kSymbolNewMatch) {
      std::uint32_t length = ReadLength(in, symbol - kSymbolNewMatch);
      const std::uint64_t distance = ReadDistance(in);
      length += LengthBonus(distance);
      CopyNew(distance, length);
    } else if (symbol == kSymbolFilter) {
      if (!AddFilter(in)) return DecodeResult::DataError;
    } else if (symbol == kSymbolRepeatLast) {
      if (lastLength_ != 0) window_.Copy(distances_[0], lastLength_);
    } else {
      const unsigned index = symbol - kSymbolCachedDistance;
      const std::uint64_t distance = distances_[index];
      std::copy_backward(distances_.begin(), distances_.begin() + index, distances_.begin() + index + 1);
      distances_[0] = distance;
      lastLength_ = ReadLength(in, tables_.length.Decode(in));
      window_.Copy(distance, lastLength_);
    }
  }
  return DecodeResult::Ok;
}

// Below its bound the ring grows before it would overwrite anything; at its
// bound, bytes are handed on before they are overwritten.
std::uint64_t Rar5Decoder::RoomEnd() const {
  return window_.Size() < ringBound_ ? window_.Oldest() + window_.Size() : flushed_ + window_.Size();
}

DecodeResult Rar5Decoder::MakeRoom(UnpackedOutput& output) {
  if (window_.Size() < ringBound_) {
    return window_.Grow(std::min(window_.Size() * 2, ringBound_)) ? DecodeResult::Ok : DecodeResult::NoMemory;
  }
  if (!Flush(output, false)) return DecodeResult::DataError;
  if (window_.Position() + kMaxMatch <= RoomEnd()) return DecodeResult::Ok;
  // A filter block is still incomplete and the ring is full: grow for it, as far
  // as the longest block allows.
  const std::uint64_t needed = window_.Position() + kMaxMatch - flushed_;
  if (needed > kMaxFilterRoom) return DecodeResult::DataError;
  return window_.Grow(needed) ? DecodeResult::Ok : DecodeResult::NoMemory;
}

std::uint32_t Rar5Decoder::ReadLength(BitReader& in, unsigned slot) {
  return LengthSlotBase(slot) + in.Read(LengthSlotBits(slot));
}

std::uint64_t Rar5Decoder::ReadDistance(BitReader& in) {
  const unsigned slot = tables_.distance.Decode(in);
  const unsigned bits = DistanceSlotBits(slot);
  const std::uint64_t base = DistanceSlotBase(slot);
  if (bits < kLowDistanceBits) return base + in.Read(bits);
  std::uint64_t high = 0;
  if (bits > kLowDistanceBits) {
    const unsigned highBits = bits - kLowDistanceBits;
    high = highBits > 32 ? std::uint64_t{in.Read(highBits - 32)} << 32 | in.Read(32) : in.Read(highBits);
  }
  return base + (high << kLowDistanceBits) + tables_.lowDistance.Decode(in);
}

void Rar5Decoder::CopyNew(std::uint64_t distance, std::uint32_t length) {
  distances_[3] = distances_[2];
  distances_[2] = distances_[1];
  distances_[1] = distances_[0];
  distances_[0] = distance;
  lastLength_ = length;
  window_.Copy(distance, length);
}

bool Rar5Decoder::AddFilter(BitReader& in) {
  const std::optional<Rar5Filter> filter = ReadRar5Filter(in, window_.Position());
  if (!filter || filter->start < filtersEnd_ || filters_.size() >= kMaxPendingFilters) return false;
  if (filter->length == 0) return true;
  filters_.push_back(*filter);
  filtersEnd_ = filter->start + filter->length;
  return true;
}

bool Rar5Decoder::Flush(UnpackedOutput& output, bool last) {
  const std::uint64_t position = window_.Position();
  const std::uint64_t end = std::min(position, limit_);
  while (flushed_ < end) {
    if (filters_.empty() || filters_.front().start >= end) {
      if (!window_.Emit(flushed_, end, output)) return false;
      flushed_ = end;
      break;
    }
    const Rar5Filter& filter = filters_.front();
    if (filter.start > flushed_) {
      if (!window_.Emit(flushed_, filter.start, output)) return false;
      flushed_ = filter.start;
      continue;
    }
    if (filter.start + filter.length > position) break;
    if (!EmitFiltered(filter, output)) return false;
    flushed_ = filter.start + filter.length;
    filters_.pop_front();
  }
  return !last || flushed_ >= end;
}

bool Rar5Decoder::EmitFiltered(const Rar5Filter& filter, UnpackedOutput& output) {
  filterData_.resize(filter.length);
  window_.Read(filter.start, filterData_.data(), filterData_.size());
  const std::uint8_t* original = ApplyRar5Filter(filter, filter.start - entryStart_, filterData_, filterScratch_);
  const std::uint64_t size = std::min<std::uint64_t>(filter.length, limit_ - filter.start);
  return output.Write(original, static_cast<std::size_t>(size));
}

}  // namespace zi::unrar
