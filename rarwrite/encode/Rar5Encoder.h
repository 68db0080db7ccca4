// Rar5Encoder.h — entries' data to RAR 5 compressed streams, one encoder for a solid run of entries.
//
// The encoder keeps the data it has seen (up to its window) so that a solid entry can match into the entries
// before it, and the four last distances, as the decoder keeps them from one solid entry to the next.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rarwrite/encode/CompressionLevel.h"
#include "rarwrite/encode/ForwardFilters.h"
#include "rarwrite/encode/MatchFinder.h"
#include "rarwrite/encode/Rar5Token.h"

namespace zi::rarwrite {

class Rar5Encoder {
 public:
  // dictionary: the size the entries declare; expectedBytes: all the data this encoder will see, so that
  // small archives reserve little.
  Rar5Encoder(const LevelSettings& level, std::uint64_t dictionary, std::uint64_t expectedBytes);

  // The packed stream of one entry (data not empty). solid: it goes on from the entries before.
  std::string Encode(std::span<const std::uint8_t> data, bool solid);

 private:
  struct Candidate {
    Token token;
    std::uint32_t length = 0;  // bytes covered
    int gain = 0;              // bits saved against literals, roughly
  };

  void Append(std::span<const std::uint8_t> data, bool solid);
  void Parse(std::size_t start, std::span<const FilterSegment> segments, std::string& out);
  Candidate Best(std::size_t at, std::uint32_t maxLength) const;
  std::size_t SkipUnsearched(std::size_t misses, std::size_t pos, std::size_t boundary, std::string& out);
  void Emit(const Token& token, std::string& out);
  void Remember(const Token& token);
  void InsertUpTo(std::size_t end);

  LevelSettings level_;
  std::uint64_t dictionary_;
  MatchFinder finder_;
  std::vector<std::uint8_t> buffer_;  // history, then the current entry
  std::size_t inserted_ = 0;          // positions below this are in the finder
  std::array<std::uint64_t, 4> distances_{};
  std::uint32_t lastLength_ = 0;
  std::vector<Token> tokens_;
};

}  // namespace zi::rarwrite
