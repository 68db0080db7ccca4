// FilterQueue.cpp — waiting filters, blocks run through one filter or a chain of them.
#include "unrar/decode/rar29/FilterQueue.h"

#include <algorithm>
#include <cstring>

namespace zi::unrar {
namespace {

constexpr std::size_t kMaxPending = 8192;

}  // namespace

bool FilterQueue::Add(const PendingFilter& filter) {
  if (pending_.size() >= kMaxPending) return false;
  pending_.push_back(filter);
  return true;
}

FilterQueue::Result FilterQueue::Flush(const SlidingWindow& window, std::uint64_t& written, std::uint64_t end,
                                       std::uint64_t fileStart, UnpackedOutput& output) {
  for (std::size_t i = 0; i < pending_.size();) {
    const PendingFilter& f = pending_[i];
    if (f.start < written) {  // its block was handed on already: it can never run
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (f.start >= end) {
      ++i;
      continue;
    }
    if (f.start > written) {
      if (!window.Emit(written, f.start, output)) return Result::WriteFailed;
      written = f.start;
    }
    if (end - f.start < f.length) return Result::Ok;
    const std::uint64_t blockEnd = f.start + f.length;
    if (const Result r = RunBlock(window, i, fileStart, output); r != Result::Ok) return r;
    written = blockEnd;
  }
  if (!window.Emit(written, end, output)) return Result::WriteFailed;
  written = end;
  return Result::Ok;
}

// Runs the filter at index, then every following one that takes the same block's
// result, and hands the last result on.
FilterQueue::Result FilterQueue::RunBlock(const SlidingWindow& window, std::size_t index, std::uint64_t fileStart,
                                          UnpackedOutput& output) {
  if (memory_.empty()) memory_.resize(kFilterMemorySize + kFilterMemorySlack);
  PendingFilter f = pending_[index];
  window.Read(f.start, memory_.data(), std::min<std::size_t>(f.length, kFilterMemorySize));
  std::span<std::uint8_t> result;
  for (;;) {
    f.registers[6] = static_cast<std::uint32_t>(f.start - fileStart);
    const auto out = RunFilter(f.filter, f.registers, memory_);
    if (!out) return Result::BadFilter;
    result = *out;
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
    if (index >= pending_.size()) break;
    const PendingFilter& next = pending_[index];
    if (next.start != f.start || next.length != result.size()) break;
    std::memmove(memory_.data(), result.data(), result.size());
    f = next;
  }
  return output.Write(result.data(), result.size()) ? Result::Ok : Result::WriteFailed;
}

}  // namespace zi::unrar
