// DeflateAhead.cpp — a bounded window of started deflations, taken in entry order.
#include "common/core/zip/DeflateAhead.h"

#include <algorithm>

namespace zi::zip {

// Runs PrepareFile on other threads and hands results out in entry order. candidates_ and work_
// share their indexes, and taken_ parts the results already handed out from work in flight. A
// candidate that is never asked for holds back all later ones.
DeflateAhead::DeflateAhead(std::vector<AheadCandidate> candidates) : candidates_(std::move(candidates)) {
  std::erase_if(candidates_, [](const AheadCandidate& c) { return c.size < kSmallestFile || c.size > kLargestFile; });
}

void DeflateAhead::StartMore() {
  while (work_.size() < candidates_.size() && work_.size() - taken_ < kFilesInFlight) {
    const AheadCandidate& next = candidates_[work_.size()];
    // With nothing in flight the bound is skipped, so Take always finds a future at work_[taken_].
    if (work_.size() > taken_ && bytesInFlight_ + next.size > kBytesInFlight) return;
    bytesInFlight_ += next.size;
    work_.push_back(std::async(std::launch::async, PrepareFile, next.sourceFile));
  }
}

std::optional<PreparedFile> DeflateAhead::Take(std::size_t index) {
  StartMore();
  if (taken_ == candidates_.size() || candidates_[taken_].index != index) return std::nullopt;
  bytesInFlight_ -= candidates_[taken_].size;
  return work_[taken_++].get();
}

}  // namespace zi::zip
