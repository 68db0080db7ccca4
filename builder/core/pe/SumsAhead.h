// SumsAhead.h — the sums of a large file that a bundle will store, taken on another thread while
// the compile does other work, so that storing it is only the system's copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <vector>

#include "builder/core/pe/PeChecksum.h"
#include "common/core/Text.h"

namespace zi {

struct FileSums {
  std::uint32_t Crc = 0;  // the ZIP CRC-32
  PeChecksum Words;       // the image checksum's word sum, as if the file lay at offset 0
};

class SumsAhead {
 public:
  SumsAhead() = default;
  SumsAhead(const SumsAhead&) = delete;
  SumsAhead& operator=(const SumsAhead&) = delete;
  // Work not taken is stopped, and waited for.
  ~SumsAhead();

  // Starts summing the file, unless it is being summed already; nothing happens when it cannot be read.
  void Start(const String& file);
  // True when the file at this name is a file started on (or a link to one) and size bytes long.
  bool Covers(const String& file, std::uint64_t size) { return Find(file, size) != nullptr; }
  // Its sums, once taken, when it is covered and has not changed since; waits for them.
  std::optional<FileSums> Take(const String& file, std::uint64_t size);

 private:
  struct Work {
    std::filesystem::path file;
    std::uint64_t size;
    std::filesystem::file_time_type modified;
    std::future<std::optional<FileSums>> sums;
  };

  Work* Find(const String& file, std::uint64_t size);

  std::vector<Work> work_;
  std::atomic<bool> stop_{false};
};

}  // namespace zi
