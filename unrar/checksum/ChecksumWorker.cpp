// ChecksumWorker.cpp — one chunk in flight at a time, handed over under a mutex.
#include "ChecksumWorker.h"

namespace zi::unrar {

ChecksumWorker::ChecksumWorker(Crc32& crc, Blake2sp* blake2) : crc_(crc), blake2_(blake2), thread_([this] { Run(); }) {}

ChecksumWorker::~ChecksumWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ChecksumWorker::Start(const std::uint8_t* data, std::size_t size) {
  {
    std::lock_guard lock(mutex_);
    data_ = data;
    size_ = size;
    busy_ = true;
  }
  changed_.notify_all();
}

void ChecksumWorker::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
}

void ChecksumWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || quit_; });
    if (quit_) return;
    lock.unlock();
    crc_.Update(data_, size_);
    if (blake2_) blake2_->Update(data_, size_);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace zi::unrar
