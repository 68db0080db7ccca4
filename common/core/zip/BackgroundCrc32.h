// BackgroundCrc32.h — the CRC-32 of a run of blocks, summed on a thread of its own.
//
// Storing a large file is reading and writing; summing it on the side takes the
// checksum off that path. The first block is summed in line and the thread starts
// with the second, so a file of one block costs no thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>

#include "ZlibCodec.h"

namespace zi::zip {

class BackgroundCrc32 {
 public:
  BackgroundCrc32();
  ~BackgroundCrc32();
  BackgroundCrc32(const BackgroundCrc32&) = delete;
  BackgroundCrc32& operator=(const BackgroundCrc32&) = delete;

  // Waits for the block before, then starts on this one; its bytes must stay as they are
  // until the next Add or Value.
  void Add(std::string_view block);
  // The sum of every block added, once the last one is done.
  std::uint32_t Value();

 private:
  void Run();
  void WaitIdle(std::unique_lock<std::mutex>& lock);

  bool first_ = true;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string_view pending_;
  bool busy_ = false;
  bool stopping_ = false;
  Crc32 crc_;
  std::thread thread_;
};

}  // namespace zi::zip
