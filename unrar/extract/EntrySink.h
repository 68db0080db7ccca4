// EntrySink.h — where unpacked bytes go: checksums, the caller's progress, and the file when extracting.
#pragma once

#include <functional>
#include <memory>

#include "common/core/Crc32.h"
#include "unrar/base/RarStatus.h"
#include "unrar/checksum/Blake2sp.h"
#include "unrar/decode/DecodeStreams.h"
#include "unrar/extract/CallerEvents.h"
#include "unrar/extract/OutputFile.h"

namespace zi::unrar {

class EntrySink : public UnpackedOutput {
 public:
  // With an empty outputPath nothing is written (testing); the file is created
  // with the first bytes, after makeFolders has made the folders above it, so an
  // entry that fails before any data leaves no file and no folder.
  EntrySink(CallerEvents& events, String outputPath, std::function<bool()> makeFolders, bool withBlake2);
  ~EntrySink() override;

  bool Write(const std::uint8_t* data, std::size_t size) override;

  // ECreate, EWrite or Unknown (the caller stopped) once Write has returned false.
  RarStatus Failure() const { return failure_; }
  std::uint64_t Count() const { return count_; }
  std::uint32_t Crc() const { return crc_.Value(); }
  Blake2sDigest Blake2() { return blake2_->Final(); }

  // Finishes the file (an empty one when no bytes came); EWrite on failure.
  RarStatus Commit();

 private:
  bool Fail(RarStatus status);
  std::unique_ptr<OutputFile> OpenOutput();

  CallerEvents& events_;
  String outputPath_;
  std::function<bool()> makeFolders_;
  std::unique_ptr<OutputFile> file_;
  bool committed_ = false;
  Crc32 crc_;
  std::unique_ptr<Blake2sp> blake2_;
  std::uint64_t count_ = 0;
  RarStatus failure_ = RarStatus::Success;
};

}  // namespace zi::unrar
