// FilterQueue.h — hands unpacked bytes on, through the filters whose blocks they fall in.
//
// A filter's block is handed on only once it is complete in the window, so the
// bytes from its start wait until then. Filters wait in the order of their records.
#pragma once

#include <vector>

#include "unrar/decode/common/SlidingWindow.h"
#include "unrar/decode/rar29/FilterParser.h"

namespace zi::unrar {

class FilterQueue {
 public:
  // Drops every filter still waiting.
  void Clear() { pending_.clear(); }
  // False when too many filters wait (damaged data).
  bool Add(const PendingFilter& filter);

  enum class Result { Ok, BadFilter, WriteFailed };
  // Hands on positions [written, end) of the window, advancing written; stops
  // at the start of a block that is not complete yet. fileStart is the position
  // of the entry's first byte, from which the x86 filters count addresses.
  Result Flush(const SlidingWindow& window, std::uint64_t& written, std::uint64_t end, std::uint64_t fileStart,
               UnpackedOutput& output);

 private:
  Result RunBlock(const SlidingWindow& window, std::size_t index, std::uint64_t fileStart, UnpackedOutput& output);

  std::vector<PendingFilter> pending_;
  std::vector<std::uint8_t> memory_;
};

}  // namespace zi::unrar
