// Rar5Token.h — one symbol of RAR 5 compressed data as the parser chose it, before its codes are known.
#pragma once

#include <cstdint>

namespace zi::rarwrite {

enum class TokenKind : std::uint8_t {
  Literal,     // value: the byte
  NewMatch,    // value: the coded length (the real one less the distance's bonus); distance
  Cached,      // value: the length; cache: which of the four last distances
  RepeatLast,  // the last match again, distance and length alike
  Filter,      // a filter record: value its block length, cache its type, distance its delta channels
};

struct Token {
  std::uint64_t distance = 0;
  std::uint32_t value = 0;
  TokenKind kind = TokenKind::Literal;
  std::uint8_t cache = 0;
};

}  // namespace zi::rarwrite
