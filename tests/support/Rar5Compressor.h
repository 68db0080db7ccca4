// Rar5Compressor.h — RAR 5.0 compressed data made here: greedy LZ matches and per-block Huffman codes.
//
// Literals and new matches only (no repeat codes, no filters), enough for
// archives of our own content that any RAR 5 extractor reads: the benchmark's
// large archive, and round trips that reach distances the corpus does not.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <queue>
#include <span>
#include <string>
#include <vector>

namespace zi::test {

// Bits most significant first, as RAR 5 reads them.
class Rar5BitWriter {
 public:
  void Put(std::uint32_t value, unsigned count) {
    if (count == 0) return;
    acc_ = (acc_ << count) | (value & ((std::uint64_t{1} << count) - 1));
    bits_ += count;
    while (bits_ >= 8) {
      bits_ -= 8;
      out_.push_back(static_cast<char>(acc_ >> bits_));
    }
  }
  std::uint64_t BitCount() const { return out_.size() * 8 + bits_; }
  std::string Finish() {
    if (bits_ > 0) out_.push_back(static_cast<char>(acc_ << (8 - bits_)));
    bits_ = 0;
    return std::move(out_);
  }

 private:
  std::uint64_t acc_ = 0;
  unsigned bits_ = 0;
  std::string out_;
};

// Huffman code lengths of at most maxBits for the given symbol counts; unused symbols get 0.
inline std::vector<std::uint8_t> HuffmanLengths(std::vector<std::uint64_t> counts, unsigned maxBits = 15) {
  std::vector<std::uint8_t> lengths(counts.size(), 0);
  std::vector<std::size_t> used;
  for (std::size_t s = 0; s < counts.size(); ++s) {
    if (counts[s] > 0) used.push_back(s);
  }
  if (used.size() == 1) lengths[used[0]] = 1;
  if (used.size() <= 1) return lengths;
  for (;;) {
    // Nodes: the used symbols first, then the merged ones; parent links give depths.
    std::vector<std::size_t> parent(2 * used.size(), 0);
    using Node = std::pair<std::uint64_t, std::size_t>;
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> queue;
    for (std::size_t i = 0; i < used.size(); ++i) queue.push({counts[used[i]], i});
    std::size_t next = used.size();
    while (queue.size() > 1) {
      const Node a = queue.top();
      queue.pop();
      const Node b = queue.top();
      queue.pop();
      parent[a.second] = parent[b.second] = next;
      queue.push({a.first + b.first, next++});
    }
    const std::size_t root = next - 1;
    unsigned longest = 0;
    for (std::size_t i = 0; i < used.size(); ++i) {
      unsigned depth = 0;
      for (std::size_t n = i; n != root; n = parent[n]) ++depth;
      lengths[used[i]] = static_cast<std::uint8_t>(std::min(depth, 255u));
      longest = std::max(longest, depth);
    }
    if (longest <= maxBits) return lengths;
    for (const std::size_t s : used) counts[s] = (counts[s] + 1) / 2;
  }
}

// Canonical codes: in order of length, then of symbol.
inline std::vector<std::uint32_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths) {
  std::vector<std::uint32_t> codes(lengths.size(), 0);
  std::uint32_t code = 0;
  for (unsigned length = 1; length <= 15; ++length) {
    for (std::size_t s = 0; s < lengths.size(); ++s) {
      if (lengths[s] == length) codes[s] = code++;
    }
    code <<= 1;
  }
  return codes;
}

class Rar5Compressor {
 public:
  static constexpr unsigned kDictionaryPower = 5;  // 128 KB << 5: 4 MB
  static constexpr std::size_t kWindow = std::size_t{128 * 1024} << kDictionaryPower;

  // The packed data of one non-solid entry holding data (not empty); algorithm
  // version 1 (RAR 7) has the larger distance table.
  static std::string Compress(const std::string& data, unsigned algorithmVersion = 0) {
    std::vector<Token> tokens = Parse(data);
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); i += kTokensPerBlock) {
      const std::size_t end = std::min(tokens.size(), i + kTokensPerBlock);
      WriteBlock(std::span<const Token>(tokens).subspan(i, end - i), end == tokens.size(), algorithmVersion, out);
    }
    return out;
  }

 private:
  struct Token {
    std::uint32_t value;     // a literal byte, or a match's encoded length
    std::uint32_t distance;  // 0 for a literal
  };
  struct Slot {
    unsigned slot;
    unsigned bits;
    std::uint32_t extra;
  };

  static constexpr std::size_t kTokensPerBlock = 32768;
  static constexpr std::size_t kMaxLength = 4096;
  static constexpr unsigned kChainDepth = 16;
  static constexpr unsigned kHashBits = 17;

  static unsigned LengthBonus(std::uint32_t distance) {
    return static_cast<unsigned>((distance > 0x100) + (distance > 0x2000) + (distance > 0x40000));
  }

  static std::vector<Token> Parse(const std::string& data) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(data.data());
    const std::size_t n = data.size();
    std::vector<std::int64_t> head(std::size_t{1} << kHashBits, -1);
    std::vector<std::int64_t> previous(kWindow, -1);
    const auto hash = [&](std::size_t i) {
      const std::uint32_t v = std::uint32_t{p[i]} | std::uint32_t{p[i + 1]} << 8 | std::uint32_t{p[i + 2]} << 16 |
                              std::uint32_t{p[i + 3]} << 24;
      return (v * 2654435761u) >> (32 - kHashBits);
    };
    const auto insert = [&](std::size_t i) {
      if (i + 4 > n) return;
      const std::uint32_t h = hash(i);
      previous[i & (kWindow - 1)] = head[h];
      head[h] = static_cast<std::int64_t>(i);
    };
    std::vector<Token> tokens;
    for (std::size_t pos = 0; pos < n;) {
      std::size_t best = 0, bestDistance = 0;
      if (pos + 4 <= n) {
        const std::size_t limit = std::min(kMaxLength, n - pos);
        std::int64_t candidate = head[hash(pos)];
        for (unsigned depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
          const std::size_t distance = pos - static_cast<std::size_t>(candidate);
          if (distance >= kWindow - kMaxLength) break;
          std::size_t length = 0;
          while (length < limit && p[static_cast<std::size_t>(candidate) + length] == p[pos + length]) ++length;
          if (length > best) {
            best = length;
            bestDistance = distance;
            if (length == limit) break;
          }
          const std::int64_t older = previous[static_cast<std::size_t>(candidate) & (kWindow - 1)];
          if (older >= candidate) break;
          candidate = older;
        }
      }
      const auto distance = static_cast<std::uint32_t>(bestDistance);
      if (best >= 4 && best >= 2 + LengthBonus(distance)) {
        tokens.push_back({static_cast<std::uint32_t>(best) - LengthBonus(distance), distance});
        for (std::size_t i = 0; i < best; ++i) insert(pos + i);
        pos += best;
      } else {
        tokens.push_back({p[pos], 0});
        insert(pos);
        ++pos;
      }
    }
    return tokens;
  }

  // Lengths 2 to 9 are slots 0 to 7; then four slots for each doubling.
  static Slot LengthSlot(std::uint32_t length) {
    if (length < 10) return {length - 2, 0, 0};
    const std::uint32_t v = length - 2;
    const unsigned bits = static_cast<unsigned>(std::bit_width(v)) - 3;
    const unsigned slot = 4 * (bits + 1) + ((v >> bits) & 3);
    return {slot, bits, v - ((4u | (slot & 3)) << bits)};
  }

  // Distances 1 to 4 are slots 0 to 3; then two slots for each doubling.
  static Slot DistanceSlot(std::uint32_t distance) {
    if (distance <= 4) return {distance - 1, 0, 0};
    const std::uint32_t v = distance - 1;
    const unsigned bits = static_cast<unsigned>(std::bit_width(v)) - 2;
    const unsigned slot = 2 * (bits + 1) + ((v >> bits) & 1);
    return {slot, bits, v - ((2u | (slot & 1)) << bits)};
  }

  static void WriteBlock(std::span<const Token> tokens, bool last, unsigned algorithmVersion, std::string& out) {
    std::vector<std::uint64_t> mainCounts(306), distanceCounts(algorithmVersion == 1 ? 80 : 64), lowCounts(16),
        lengthCounts(44);
    for (const Token& t : tokens) {
      if (t.distance == 0) {
        ++mainCounts[t.value];
        continue;
      }
      ++mainCounts[262 + LengthSlot(t.value).slot];
      const Slot d = DistanceSlot(t.distance);
      ++distanceCounts[d.slot];
      if (d.bits >= 4) ++lowCounts[d.extra & 15];
    }
    const std::vector<std::uint8_t> mainLengths = HuffmanLengths(mainCounts);
    const std::vector<std::uint8_t> distanceLengths = HuffmanLengths(distanceCounts);
    const std::vector<std::uint8_t> lowLengths = HuffmanLengths(lowCounts);
    const std::vector<std::uint8_t> lengthLengths = HuffmanLengths(lengthCounts);
    std::vector<std::uint8_t> all = mainLengths;
    all.insert(all.end(), distanceLengths.begin(), distanceLengths.end());
    all.insert(all.end(), lowLengths.begin(), lowLengths.end());
    all.insert(all.end(), lengthLengths.begin(), lengthLengths.end());

    // The table's lengths are sent as plain symbols 0 to 15 of a 20-symbol code.
    std::vector<std::uint64_t> levelCounts(20);
    for (const std::uint8_t l : all) ++levelCounts[l];
    const std::vector<std::uint8_t> levelLengths = HuffmanLengths(levelCounts);
    const std::vector<std::uint32_t> levelCodes = CanonicalCodes(levelLengths);

    Rar5BitWriter body;
    for (const std::uint8_t l : levelLengths) {
      body.Put(l, 4);
      if (l == 15) body.Put(0, 4);
    }
    for (const std::uint8_t l : all) body.Put(levelCodes[l], levelLengths[l]);

    const std::vector<std::uint32_t> mainCodes = CanonicalCodes(mainLengths);
    const std::vector<std::uint32_t> distanceCodes = CanonicalCodes(distanceLengths);
    const std::vector<std::uint32_t> lowCodes = CanonicalCodes(lowLengths);
    for (const Token& t : tokens) {
      if (t.distance == 0) {
        body.Put(mainCodes[t.value], mainLengths[t.value]);
        continue;
      }
      const Slot l = LengthSlot(t.value);
      body.Put(mainCodes[262 + l.slot], mainLengths[262 + l.slot]);
      body.Put(l.extra, l.bits);
      const Slot d = DistanceSlot(t.distance);
      body.Put(distanceCodes[d.slot], distanceLengths[d.slot]);
      if (d.bits < 4) {
        body.Put(d.extra, d.bits);
      } else {
        body.Put(d.extra >> 4, d.bits - 4);
        body.Put(lowCodes[d.extra & 15], lowLengths[d.extra & 15]);
      }
    }

    const std::uint64_t bits = body.BitCount();
    const std::string bytes = body.Finish();
    const std::uint64_t size = bytes.size();
    const unsigned sizeBytes = size < 0x100 ? 1 : size < 0x10000 ? 2 : 3;
    const auto lastBits = static_cast<unsigned>(bits - (size - 1) * 8);
    const unsigned flags = (lastBits - 1) | (sizeBytes - 1) << 3 | (last ? 0x40 : 0) | 0x80;
    unsigned check = 0x5A ^ flags;
    std::string sizeField;
    for (unsigned i = 0; i < sizeBytes; ++i) {
      sizeField.push_back(static_cast<char>(size >> (8 * i)));
      check ^= (size >> (8 * i)) & 0xFF;
    }
    out.push_back(static_cast<char>(flags));
    out.push_back(static_cast<char>(check));
    out += sizeField;
    out += bytes;
  }
};

}  // namespace zi::test
