// Rar5Encoder.cpp — lazy matching over hash chains, with the four cached distances tried first at every byte.
//
// Each choice is weighed by a rough count of the bits it saves against literals: cached distances cost a short
// symbol and a length, new distances a symbol, a slot and their extra bits. Matches never run into the start of
// a filtered block, so that its record stands exactly where the block begins.
#include "rarwrite/encode/Rar5Encoder.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "rarwrite/encode/Rar5BlockWriter.h"
#include "unrar/format/Rar5Codes.h"

namespace zi::rarwrite {
namespace {

using namespace unrar::rar5;

constexpr std::size_t kTokensPerBlock = 1 << 16;
constexpr std::uint64_t kMinWindow = 4 * 1024;
constexpr unsigned kMinHashBits = 10, kMaxHashBits = 22;
constexpr std::uint32_t kMinFinderLength = 4;
constexpr std::size_t kMaxSkip = 64;
// Chain heads are asked for this many positions before they are inserted: most are far apart in memory.
constexpr std::size_t kPrefetchAhead = 8;

// Rough costs in bits, close to what typical data's codes give.
constexpr int kLiteralBits = 8;
constexpr int kRepeatLastBits = 6;
constexpr int kCachedBits = 10;
constexpr int kNewMatchBits = 14;

std::size_t WindowFor(std::uint64_t dictionary, std::uint64_t expected) {
  return std::bit_ceil(static_cast<std::size_t>(std::min(dictionary, std::max(expected, kMinWindow))));
}

unsigned HashBitsFor(std::size_t window) {
  return std::clamp(static_cast<unsigned>(std::bit_width(window)) - 1, kMinHashBits, kMaxHashBits);
}

// Some readers (libarchive's) refuse a filtered block longer than half the dictionary.
std::uint32_t FilterBlockFor(std::uint64_t dictionary) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(kMaxFilterBlock, dictionary / 2));
}

int LengthBits(std::uint32_t codedLength) {
  return static_cast<int>(codedLength < 10 ? 0 : std::bit_width(codedLength - kMinCodedLength) - 3);
}

}  // namespace

Rar5Encoder::Rar5Encoder(const LevelSettings& level, std::uint64_t dictionary, std::uint64_t expectedBytes)
    : level_(level),
      dictionary_(dictionary),
      finder_(WindowFor(dictionary, expectedBytes), HashBitsFor(WindowFor(dictionary, expectedBytes)), level.chainDepth,
              level.niceLength) {}

std::string Rar5Encoder::Encode(std::span<const std::uint8_t> data, bool solid) {
  Append(data, solid);
  const std::size_t start = buffer_.size() - data.size();
  const std::vector<FilterSegment> segments = ChooseFilters(data, FilterBlockFor(dictionary_));
  ApplyFilters(std::span(buffer_).subspan(start), segments);
  std::string out;
  Parse(start, segments, out);
  return out;
}

// A solid entry keeps at least a window of history; what is dropped is a multiple of the window, so that the
// finder's links keep their places.
void Rar5Encoder::Append(std::span<const std::uint8_t> data, bool solid) {
  const std::size_t window = finder_.Window();
  if (!solid && !buffer_.empty()) {
    finder_.Rebase(std::numeric_limits<std::size_t>::max());
    buffer_.clear();
    inserted_ = 0;
    distances_ = {};
    lastLength_ = 0;
  } else if (buffer_.size() > 2 * window) {
    const std::size_t dropped = (buffer_.size() - window) / window * window;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(dropped));
    finder_.Rebase(dropped);
    inserted_ -= std::min(inserted_, dropped);
  }
  buffer_.insert(buffer_.end(), data.begin(), data.end());
}

void Rar5Encoder::Parse(std::size_t start, std::span<const FilterSegment> segments, std::string& out) {
  const std::size_t end = buffer_.size();
  std::size_t segment = 0;
  Candidate ahead;  // the best at lookahead, kept from a lazy look
  std::size_t lookahead = 0;
  std::size_t misses = 0;  // searches since the last match that found none
  for (std::size_t pos = start; pos < end;) {
    if (segment < segments.size() && start + segments[segment].start == pos) {
      const FilterSegment& s = segments[segment++];
      Emit({s.channels, s.length, TokenKind::Filter, static_cast<std::uint8_t>(s.kind)}, out);
    }
    const std::size_t boundary = segment < segments.size() ? start + segments[segment].start : end;
    const auto room = [&](std::size_t at) {
      return static_cast<std::uint32_t>(std::min<std::size_t>(kMaxCodedLength, boundary - at));
    };
    InsertUpTo(pos);
    Candidate best = lookahead == pos && pos != start ? ahead : Best(pos, room(pos));
    if (best.gain > 0 && best.length < level_.lazyBelow && pos + 1 < boundary) {
      InsertUpTo(pos + 1);
      ahead = Best(pos + 1, room(pos + 1));
      lookahead = pos + 1;
      if (ahead.gain > best.gain + kLiteralBits) best = {};
    }
    if (best.gain <= 0) {
      Emit({0, buffer_[pos], TokenKind::Literal, 0}, out);
      ++pos;
      pos += SkipUnsearched(++misses, pos, boundary, out);
      continue;
    }
    misses = 0;
    Emit(best.token, out);
    Remember(best.token);
    pos += best.length;
  }
  WriteRar5Block(tokens_, true, out);
  tokens_.clear();
}

// Long runs without matches are data that does not pack: fewer and fewer of their bytes are searched (or
// linked into the chains), until a search finds a match again.
std::size_t Rar5Encoder::SkipUnsearched(std::size_t misses, std::size_t pos, std::size_t boundary, std::string& out) {
  if (level_.skipAfter == 0 || misses <= level_.skipAfter) return 0;
  const std::size_t skipped = std::min({(misses - level_.skipAfter) / 8, kMaxSkip, boundary - pos});
  for (std::size_t i = 0; i < skipped; ++i) Emit({0, buffer_[pos + i], TokenKind::Literal, 0}, out);
  inserted_ = std::max(inserted_, pos + skipped);
  return skipped;
}

Rar5Encoder::Candidate Rar5Encoder::Best(std::size_t at, std::uint32_t maxLength) const {
  Candidate best;
  const std::uint8_t* here = buffer_.data() + at;
  for (std::uint8_t i = 0; i < kCachedDistances; ++i) {
    const std::uint64_t d = distances_[i];
    if (d == 0 || d > at || d > dictionary_) continue;
    const std::uint32_t length = MatchLength(here, here - d, maxLength);
    if (length < kMinCodedLength) continue;
    if (i == 0 && lastLength_ != 0 && length >= lastLength_) {
      const int gain = static_cast<int>(lastLength_) * kLiteralBits - kRepeatLastBits;
      if (gain > best.gain) best = {{d, lastLength_, TokenKind::RepeatLast, 0}, lastLength_, gain};
    }
    const int gain = static_cast<int>(length) * kLiteralBits - kCachedBits - LengthBits(length);
    if (gain > best.gain) best = {{d, length, TokenKind::Cached, i}, length, gain};
  }
  const Match m = finder_.Longest(buffer_, at, maxLength, dictionary_);
  if (m.length >= kMinFinderLength) {
    const std::uint32_t coded = m.length - LengthBonus(m.distance);
    const int distanceBits = std::max(0, static_cast<int>(std::bit_width(m.distance - 1)) - 2);
    const int gain = static_cast<int>(m.length) * kLiteralBits - kNewMatchBits - LengthBits(coded) - distanceBits;
    if (coded >= kMinCodedLength && gain > best.gain)
      best = {{m.distance, coded, TokenKind::NewMatch, 0}, m.length, gain};
  }
  return best;
}

void Rar5Encoder::Emit(const Token& token, std::string& out) {
  if (tokens_.size() == kTokensPerBlock) {
    WriteRar5Block(tokens_, false, out);
    tokens_.clear();
  }
  tokens_.push_back(token);
}

// As the decoder moves its distances: a new one in front, a cached one to the front.
void Rar5Encoder::Remember(const Token& token) {
  if (token.kind == TokenKind::NewMatch) {
    std::copy_backward(distances_.begin(), distances_.end() - 1, distances_.end());
    distances_[0] = token.distance;
    lastLength_ = token.value + LengthBonus(token.distance);
  } else if (token.kind == TokenKind::Cached) {
    std::copy_backward(distances_.begin(), distances_.begin() + token.cache, distances_.begin() + token.cache + 1);
    distances_[0] = token.distance;
    lastLength_ = token.value;
  }
}

void Rar5Encoder::InsertUpTo(std::size_t end) {
  const std::size_t last = buffer_.size() >= kMinFinderLength ? buffer_.size() - kMinFinderLength + 1 : 0;
  for (; inserted_ < end; ++inserted_) {
    if (inserted_ + kPrefetchAhead < last) finder_.Prefetch(buffer_, inserted_ + kPrefetchAhead);
    if (inserted_ < last) finder_.Insert(buffer_, inserted_);
  }
}

}  // namespace zi::rarwrite
