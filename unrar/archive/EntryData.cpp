// EntryData.cpp — reading within a part, checking a finished part, stepping to the next.
#include "unrar/archive/EntryData.h"

#include <algorithm>

namespace zi::unrar {

std::optional<std::size_t> EntryData::Failed(RarStatus status) {
  failure_ = status;
  return std::nullopt;
}

std::optional<std::size_t> EntryData::Read(std::uint8_t* buffer, std::size_t count) {
  if (failure_ != RarStatus::Success) return std::nullopt;
  while (partRead_ == part_.packSize) {
    if (!part_.ContinuesInNextVolume()) return 0;
    // Where an encrypted file's checksums are MACs, only its final one, over all
    // of it, is checked: no archive here shows which form RAR gives a part's CRC.
    if (part_.crc32 && !part_.encryption.macChecksums && partCrc_.Value() != *part_.crc32) {
      return Failed(RarStatus::BadData);
    }
    Entry next;
    if (const RarStatus status = reader_.NextPart(part_, next); status != RarStatus::Success) return Failed(status);
    part_ = std::move(next);
    partRead_ = 0;
    partCrc_ = Crc32{};
  }
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, part_.packSize - partRead_));
  const auto got = reader_.Volume().ReadAt(part_.dataOffset + partRead_, buffer, wanted);
  if (!got) return Failed(RarStatus::ERead);
  if (*got == 0) return Failed(RarStatus::BadData);  // the volume ends inside the data
  partRead_ += *got;
  if (part_.ContinuesInNextVolume()) partCrc_.Update(buffer, *got);
  return *got;
}

}  // namespace zi::unrar
