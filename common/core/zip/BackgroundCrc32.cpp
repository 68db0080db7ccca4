// BackgroundCrc32.cpp — one block at a time handed to the summing thread.
#include "BackgroundCrc32.h"

namespace zi::zip {

// Hands blocks one at a time from the caller to a summing thread; busy_ marks a block in progress,
// and both sides wait on one condition variable.
BackgroundCrc32::BackgroundCrc32() = default;

BackgroundCrc32::~BackgroundCrc32() {
  if (!thread_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundCrc32::WaitIdle(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundCrc32::Add(std::string_view block) {
  if (first_) {
    first_ = false;
    crc_.Update(block);
    return;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  {
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
    pending_ = block;
    busy_ = true;
  }
  changed_.notify_all();
}

std::uint32_t BackgroundCrc32::Value() {
  std::unique_lock lock(mutex_);
  WaitIdle(lock);
  return crc_.Value();
}

void BackgroundCrc32::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (!busy_) return;
    lock.unlock();
    // Summing runs unlocked so the caller can go on reading and writing; busy_ stays true
    // meanwhile, which holds Add and Value back from pending_ and crc_.
    crc_.Update(pending_);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace zi::zip
