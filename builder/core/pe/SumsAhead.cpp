// SumsAhead.cpp — the file read and summed block by block; a file that changed meanwhile gets no sums.
#include "builder/core/pe/SumsAhead.h"

#include "common/core/Crc32.h"
#include "common/core/FileError.h"
#include "common/core/FileStream.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

// Both sums over a block while it is in the processor's cache.
constexpr std::size_t kBlock = 256 << 10;

// What tells whether a file has changed: it counts as the same while both size and modification
// time are equal.
struct Facts {
  std::uint64_t size = 0;
  fs::file_time_type modified;
  bool operator==(const Facts&) const = default;
};

std::optional<Facts> FactsOf(const fs::path& file) {
  std::error_code error;
  const std::uint64_t size = fs::file_size(file, error);
  if (error) return std::nullopt;
  const fs::file_time_type modified = fs::last_write_time(file, error);
  if (error) return std::nullopt;
  return Facts{size, modified};
}

// Thrown out of the reading when the sums are no longer wanted.
struct Stopped {};

// Runs on its own thread with its own copies of path and facts. The stop flag is looked at before
// each block, so a stop waits for one block at most.
std::optional<FileSums> Sum(const fs::path& file, Facts facts, const std::atomic<bool>& stop) {
  try {
    Crc32 crc;
    FileSums sums;
    ReadBlocks(file.u16string(), FileRange{0, facts.size}, kBlock, [&](std::string_view block) {
      if (stop) throw Stopped{};
      crc.Update(block);
      sums.Words.Add(block.data(), block.size());
    });
    // The facts date from before the reading, so a change during it shows here. A file that has
    // gone yields none, which also differs.
    if (FactsOf(file) != facts) return std::nullopt;
    sums.Crc = crc.Value();
    return sums;
  } catch (const FileError&) {
    return std::nullopt;
  } catch (const Stopped&) {
    return std::nullopt;
  }
}

}  // namespace

SumsAhead::~SumsAhead() {
  // The flag goes up before the waiting, so all tasks wind down together. Waiting here matters:
  // the tasks read stop_, which is destroyed before work_.
  stop_ = true;
  for (Work& w : work_) {
    if (w.sums.valid()) w.sums.wait();
  }
}

void SumsAhead::Start(const String& file) {
  const fs::path path(file);
  const std::optional<Facts> facts = FactsOf(path);
  if (!facts || facts->size == 0 || Find(file, facts->size)) return;
  work_.push_back(
      {path, facts->size, facts->modified, std::async(std::launch::async, Sum, path, *facts, std::cref(stop_))});
}

SumsAhead::Work* SumsAhead::Find(const String& file, std::uint64_t size) {
  const fs::path path(file);
  for (Work& w : work_) {
    std::error_code error;
    // A future already taken is no longer valid, so its entry is passed over and the file may be
    // started again.
    if (w.sums.valid() && w.size == size && fs::equivalent(w.file, path, error)) return &w;
  }
  return nullptr;
}

std::optional<FileSums> SumsAhead::Take(const String& file, std::uint64_t size) {
  Work* w = Find(file, size);
  if (!w) return std::nullopt;
  // Waits for the task and uses up its future; a second Take finds nothing.
  std::optional<FileSums> sums = w->sums.get();
  // Checked again because the file may have changed after the summing ended.
  if (FactsOf(fs::path(file)) != Facts{w->size, w->modified}) return std::nullopt;
  return sums;
}

}  // namespace zi
