// DecodeStreams.h — the packed bytes a decoder reads and the unpacked bytes it hands on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zi::unrar {

class PackedInput {
 public:
  virtual ~PackedInput() = default;
  // Up to count bytes of the entry's packed data; 0 at its end; nothing when it
  // cannot be read (the input keeps the reason).
  virtual std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) = 0;
};

class UnpackedOutput {
 public:
  virtual ~UnpackedOutput() = default;
  // False stops decoding: the output failed or its receiver asked to stop.
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
};

}  // namespace zi::unrar
