// EntrySink.cpp — a file that was not committed is removed: damaged data never stays on disk.
#include "unrar/extract/EntrySink.h"

namespace zi::unrar {

EntrySink::EntrySink(CallerEvents& events, String outputPath, std::function<bool()> makeFolders, bool withBlake2)
    : events_(events), outputPath_(std::move(outputPath)), makeFolders_(std::move(makeFolders)) {
  if (withBlake2) blake2_ = std::make_unique<Blake2sp>();
}

EntrySink::~EntrySink() {
  if (committed_ || outputPath_.empty() || !file_) return;
  const KeepSystemError keep;  // the caller reads why the file failed, not how it was removed
  file_.reset();
  RemoveFileQuietly(outputPath_);
}

bool EntrySink::Fail(RarStatus status) {
  failure_ = status;
  return false;
}

std::unique_ptr<OutputFile> EntrySink::OpenOutput() {
  if (makeFolders_ && !makeFolders_()) return nullptr;
  return OutputFile::Create(outputPath_);
}

bool EntrySink::Write(const std::uint8_t* data, std::size_t size) {
  if (!outputPath_.empty() && !file_) {
    file_ = OpenOutput();
    if (!file_) return Fail(RarStatus::ECreate);
  }
  crc_.Update(data, size);
  if (blake2_) blake2_->Update(data, size);
  count_ += size;
  if (file_ && !file_->Write(data, size)) return Fail(RarStatus::EWrite);
  if (!events_.ProcessData(data, size)) return Fail(RarStatus::Unknown);
  return true;
}

RarStatus EntrySink::Commit() {
  if (outputPath_.empty()) return RarStatus::Success;
  if (!file_) file_ = OpenOutput();
  if (!file_) return RarStatus::ECreate;
  if (!file_->Close()) {
    const KeepSystemError keep;
    file_.reset();
    RemoveFileQuietly(outputPath_);
    return RarStatus::EWrite;
  }
  committed_ = true;
  return RarStatus::Success;
}

}  // namespace zi::unrar
