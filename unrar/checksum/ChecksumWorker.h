// ChecksumWorker.h — sums large chunks on a helper thread while the caller writes them out.
//
// Checking every byte costs about as much as copying it; done side by side with
// the write, extraction runs nearly as fast as a plain copy.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

#include "Blake2sp.h"
#include "Crc32.h"

namespace zi::unrar {

class ChecksumWorker {
 public:
  // Updates crc, and blake2 when not null, in the order chunks are started.
  ChecksumWorker(Crc32& crc, Blake2sp* blake2);
  ~ChecksumWorker();
  ChecksumWorker(const ChecksumWorker&) = delete;
  ChecksumWorker& operator=(const ChecksumWorker&) = delete;

  // Begins summing a chunk, which must stay unchanged until Wait returns.
  void Start(const std::uint8_t* data, std::size_t size);
  void Wait();

 private:
  void Run();

  Crc32& crc_;
  Blake2sp* blake2_;
  std::mutex mutex_;
  std::condition_variable changed_;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool busy_ = false;
  bool quit_ = false;
  std::thread thread_;  // last: it starts once everything it uses exists
};

}  // namespace zi::unrar
