// DeflateAhead.h — small files deflated on other threads while the writer is busy with earlier entries.
//
// The bundle's large entry is an archive that is stored, not deflated; deflating the
// runtime and the library beside it instead of after it takes their time off the compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <optional>
#include <vector>

#include "common/core/zip/PreparedFile.h"

namespace zi::zip {

struct AheadCandidate {
  std::size_t index;  // the entry's place among the archive's entries
  String sourceFile;
  std::uint64_t size;
};

class DeflateAhead {
 public:
  // Only files small enough to be held in memory whole are taken on, and only those
  // large enough to be worth a thread.
  static constexpr std::uint64_t kSmallestFile = 64u << 10;
  static constexpr std::uint64_t kLargestFile = 8u << 20;

  // The candidates in the order of their entries.
  explicit DeflateAhead(std::vector<AheadCandidate> candidates);

  // The prepared file of entry `index`, waiting for it if need be; nothing when the entry
  // is not a candidate. Starts work on the next candidates first. Entries are asked for in order.
  std::optional<PreparedFile> Take(std::size_t index);

 private:
  // Work started but not yet taken stays within these bounds, so memory stays small.
  static constexpr std::uint64_t kBytesInFlight = 16u << 20;
  static constexpr std::size_t kFilesInFlight = 4;

  void StartMore();

  std::vector<AheadCandidate> candidates_;
  std::vector<std::future<PreparedFile>> work_;  // one per started candidate
  std::size_t taken_ = 0;
  std::uint64_t bytesInFlight_ = 0;
};

}  // namespace zi::zip
