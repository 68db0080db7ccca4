// EntrySink.cpp — a file that was not committed is removed: damaged data never stays on disk.
#include "EntrySink.h"

namespace zi::unrar {
namespace {

// Smaller chunks are summed in place: handing them over would cost more than it saves.
constexpr std::size_t kParallelChunk = 256 * 1024;

}  // namespace

EntrySink::EntrySink(CallerEvents& events, String outputPath, bool withBlake2)
    : events_(events), outputPath_(std::move(outputPath)) {
  if (withBlake2) blake2_ = std::make_unique<Blake2sp>();
}

EntrySink::~EntrySink() {
  if (committed_ || outputPath_.empty() || !file_) return;
  file_.reset();
  RemoveFileQuietly(outputPath_);
}

bool EntrySink::Fail(RarStatus status) {
  failure_ = status;
  return false;
}

bool EntrySink::Write(const std::uint8_t* data, std::size_t size) {
  if (!outputPath_.empty() && !file_) {
    file_ = OutputFile::Create(outputPath_);
    if (!file_) return Fail(RarStatus::ECreate);
  }
  StartChecksums(data, size);
  count_ += size;
  const bool written = !file_ || file_->Write(data, size);
  const bool goOn = written && events_.ProcessData(data, size);
  if (worker_) worker_->Wait();
  if (!written) return Fail(RarStatus::EWrite);
  if (!goOn) return Fail(RarStatus::Unknown);
  return true;
}

void EntrySink::StartChecksums(const std::uint8_t* data, std::size_t size) {
  if (size >= kParallelChunk) {
    if (!worker_) worker_ = std::make_unique<ChecksumWorker>(crc_, blake2_.get());
    worker_->Start(data, size);
    return;
  }
  crc_.Update(data, size);
  if (blake2_) blake2_->Update(data, size);
}

RarStatus EntrySink::Commit() {
  if (outputPath_.empty()) return RarStatus::Success;
  if (!file_) file_ = OutputFile::Create(outputPath_);
  if (!file_) return RarStatus::ECreate;
  if (!file_->Close()) {
    file_.reset();
    RemoveFileQuietly(outputPath_);
    return RarStatus::EWrite;
  }
  committed_ = true;
  return RarStatus::Success;
}

}  // namespace zi::unrar
