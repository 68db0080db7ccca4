// EntryData.h — an entry's packed data, read part by part across volumes.
#pragma once

#include "common/core/Crc32.h"
#include "unrar/archive/ArchiveReader.h"
#include "unrar/decode/DecodeStreams.h"

namespace zi::unrar {

class EntryData : public PackedInput {
 public:
  EntryData(ArchiveReader& reader, const Entry& first) : reader_(reader), part_(first) {}

  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override;

  // Why reading stopped early: ERead, EOpen (a volume is missing) or BadData.
  RarStatus Failure() const { return failure_; }
  // The header of the part read last; the last part's checksums cover the whole file.
  const Entry& CurrentPart() const { return part_; }

 private:
  std::optional<std::size_t> Failed(RarStatus status);

  ArchiveReader& reader_;
  Entry part_;
  std::uint64_t partRead_ = 0;
  Crc32 partCrc_;  // a part that continues in the next volume carries the CRC of its own packed bytes
  RarStatus failure_ = RarStatus::Success;
};

}  // namespace zi::unrar
