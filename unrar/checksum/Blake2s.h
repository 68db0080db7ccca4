// Blake2s.h — BLAKE2s with the tree parameters that BLAKE2sp needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zi::unrar {

inline constexpr std::size_t kBlake2sBlockSize = 64;
inline constexpr std::size_t kBlake2sDigestSize = 32;
using Blake2sDigest = std::array<std::uint8_t, kBlake2sDigestSize>;

// The parameter block fields used by tree hashing; the digest is always 32 bytes, unkeyed.
struct Blake2sTreeParameters {
  std::uint8_t fanout = 1;
  std::uint8_t depth = 1;
  std::uint64_t nodeOffset = 0;
  std::uint8_t nodeDepth = 0;
  std::uint8_t innerLength = 0;
  bool lastNode = false;
};

class Blake2s {
 public:
  explicit Blake2s(const Blake2sTreeParameters& parameters = {});
  void Update(const void* data, std::size_t size);
  Blake2sDigest Final();

 private:
  void Compress(const std::uint8_t* block, bool last);

  std::array<std::uint32_t, 8> h_{};
  std::array<std::uint8_t, kBlake2sBlockSize> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t counter_ = 0;
  bool lastNode_;
};

}  // namespace zi::unrar
