// CountingStream.h — a file stream that counts the bytes taken from the file: a reader can
// never hold more than it took, so the count bounds its memory.
#pragma once

#include <cstdint>

#include "common/core/FileStream.h"

namespace zi::test {

template <class Stream>
class CountingStream : public Stream {
 public:
  using Stream::Stream;
  std::int32_t Read(void* buffer, std::int32_t count) override {
    const std::int32_t n = Stream::Read(buffer, count);
    taken += static_cast<std::uint64_t>(n);
    return n;
  }
  std::uint64_t taken = 0;
};

}  // namespace zi::test
