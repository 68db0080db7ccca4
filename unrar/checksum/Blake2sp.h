// Blake2sp.h — BLAKE2sp, the 256-bit hash of RAR 5.0 archives: eight BLAKE2s leaves under one root.
#pragma once

#include "unrar/checksum/Blake2s.h"

namespace zi::unrar {

class Blake2sp {
 public:
  Blake2sp();
  void Update(const void* data, std::size_t size);
  Blake2sDigest Final();

  static Blake2sDigest Of(const void* data, std::size_t size) {
    Blake2sp hash;
    hash.Update(data, size);
    return hash.Final();
  }

 private:
  static constexpr std::size_t kLeaves = 8;
  std::array<Blake2s, kLeaves> leaves_;
  std::size_t leaf_ = 0;        // the leaf that takes the next input byte
  std::size_t leafFilled_ = 0;  // bytes of the current 64-byte stripe already given to it
};

}  // namespace zi::unrar
