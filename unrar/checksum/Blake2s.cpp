// Blake2s.cpp — BLAKE2s as RFC 7693 defines it, with the parameter block of the BLAKE2 paper.
#include "unrar/checksum/Blake2s.h"

#include <algorithm>
#include <cstring>

#include "common/core/LittleEndian.h"

namespace zi::unrar {
namespace {

// Computes a 32-byte BLAKE2s digest of data that arrives in pieces of any size. The constructor
// mixes the tree parameters into the chaining state, Update gathers 64-byte blocks and compresses
// them, and Final pads and compresses the last one. The byte counter must be advanced before each
// compression, since it is mixed into the block's result. Final changes the state, so it ends the
// object's use.
constexpr std::array<std::uint32_t, 8> kIv = {0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au,
                                              0x510E527Fu, 0x9B05688Cu, 0x1F83D9ABu, 0x5BE0CD19u};

constexpr std::uint8_t kSigma[10][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4}, {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13}, {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11}, {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5}, {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0}};

// n must stay within 1 to 31, as a shift by 32 is undefined.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Mix(std::uint32_t* v, int a, int b, int c, int d, std::uint32_t x, std::uint32_t y) {
  v[a] = v[a] + v[b] + x;
  v[d] = Rotr(v[d] ^ v[a], 16);
  v[c] = v[c] + v[d];
  v[b] = Rotr(v[b] ^ v[c], 12);
  v[a] = v[a] + v[b] + y;
  v[d] = Rotr(v[d] ^ v[a], 8);
  v[c] = v[c] + v[d];
  v[b] = Rotr(v[b] ^ v[c], 7);
}

// Words of the 32-byte parameter block, little-endian.
std::array<std::uint32_t, 8> ParameterWords(const Blake2sTreeParameters& p) {
  // Bytes left at zero include the key length, which makes the hash unkeyed.
  std::array<std::uint8_t, 32> block{};
  block[0] = static_cast<std::uint8_t>(kBlake2sDigestSize);
  block[2] = p.fanout;
  block[3] = p.depth;
  // The node offset takes six bytes, 8 to 13, so only its low 48 bits count.
  for (std::size_t i = 0; i < 6; ++i) block[8 + i] = static_cast<std::uint8_t>(p.nodeOffset >> (8 * i));
  block[14] = p.nodeDepth;
  block[15] = p.innerLength;
  std::array<std::uint32_t, 8> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = Load32Le(block.data() + 4 * i);
  return words;
}

}  // namespace

Blake2s::Blake2s(const Blake2sTreeParameters& parameters) : lastNode_(parameters.lastNode) {
  const auto words = ParameterWords(parameters);
  for (std::size_t i = 0; i < h_.size(); ++i) h_[i] = kIv[i] ^ words[i];
}

void Blake2s::Compress(const std::uint8_t* block, bool last) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i) m[i] = Load32Le(block + 4 * i);
  std::uint32_t v[16];
  for (int i = 0; i < 8; ++i) {
    v[i] = h_[static_cast<std::size_t>(i)];
    v[i + 8] = kIv[static_cast<std::size_t>(i)];
  }
  v[12] ^= static_cast<std::uint32_t>(counter_);
  v[13] ^= static_cast<std::uint32_t>(counter_ >> 32);
  // The final flag separates the last block from an equal block in mid-stream; the second flag
  // also marks the last node of a tree level.
  if (last) {
    v[14] = ~v[14];
    if (lastNode_) v[15] = ~v[15];
  }
  for (const auto& s : kSigma) {
    // Four mixes run down the columns of the 4 by 4 state and the next four along its diagonals,
    // so each round spreads every column into the others.
    Mix(v, 0, 4, 8, 12, m[s[0]], m[s[1]]);
    Mix(v, 1, 5, 9, 13, m[s[2]], m[s[3]]);
    Mix(v, 2, 6, 10, 14, m[s[4]], m[s[5]]);
    Mix(v, 3, 7, 11, 15, m[s[6]], m[s[7]]);
    Mix(v, 0, 5, 10, 15, m[s[8]], m[s[9]]);
    Mix(v, 1, 6, 11, 12, m[s[10]], m[s[11]]);
    Mix(v, 2, 7, 8, 13, m[s[12]], m[s[13]]);
    Mix(v, 3, 4, 9, 14, m[s[14]], m[s[15]]);
  }
  for (int i = 0; i < 8; ++i) h_[static_cast<std::size_t>(i)] ^= v[i] ^ v[i + 8];
}

void Blake2s::Update(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  // A full block is compressed only once more input follows: the last one needs the final flag.
  while (size > 0) {
    // An input of exactly 64 bytes stays buffered here until Final; a 65th byte makes the block an
    // ordinary one and sets the counter to 64.
    if (buffered_ == kBlake2sBlockSize) {
      counter_ += kBlake2sBlockSize;
      Compress(buffer_.data(), false);
      buffered_ = 0;
    }
    const std::size_t n = std::min(size, kBlake2sBlockSize - buffered_);
    std::memcpy(buffer_.data() + buffered_, p, n);
    buffered_ += n;
    p += n;
    size -= n;
  }
}

Blake2sDigest Blake2s::Final() {
  // Counts only real input bytes, not the zero padding, so messages that differ just in trailing
  // zeros still hash differently. Empty input compresses one zero block with a counter of 0.
  counter_ += buffered_;
  std::memset(buffer_.data() + buffered_, 0, kBlake2sBlockSize - buffered_);
  Compress(buffer_.data(), true);
  Blake2sDigest digest{};
  // Writes each word low byte first: digest[5] is bits 8 to 15 of h_[1].
  for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<std::uint8_t>(h_[i / 4] >> (8 * (i % 4)));
  return digest;
}

}  // namespace zi::unrar
