// ByteSource.cpp — the in-memory byte source.
#include "unrar/base/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace zi::unrar {

// Copies what lies between offset and the end, at most count bytes; an offset at or past the end
// reads zero bytes, not an error.
std::optional<std::size_t> MemorySource::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) {
  if (offset >= bytes_.size()) return 0;
  const auto n = std::min<std::uint64_t>(count, bytes_.size() - offset);
  std::memcpy(buffer, bytes_.data() + offset, static_cast<std::size_t>(n));
  return static_cast<std::size_t>(n);
}

}  // namespace zi::unrar
