// ByteSource.h — random-access reading of one volume's bytes, from a file or from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zi::unrar {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Bytes read at offset, fewer near the end; nothing on a read error.
  virtual std::optional<std::size_t> ReadAt(std::uint64_t offset, void* buffer, std::size_t count) = 0;
};

// A source over bytes held in memory (tests and the fuzz target).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::optional<std::size_t> ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override;

 private:
  std::string bytes_;
};

}  // namespace zi::unrar
