// ArchiveReader.cpp — volume sequencing and the skipping of blocks that are not entries.
#include "unrar/archive/ArchiveReader.h"

#include "unrar/archive/EncryptedHeaders.h"
#include "unrar/archive/VolumeNames.h"

namespace zi::unrar {
namespace {

// A bound on volume chains, so a set whose every volume claims a successor still ends.
constexpr int kMaxVolumes = 100'000;

}  // namespace

RarStatus ArchiveReader::ReadBlock(std::uint64_t offset, Block& block) {
  if (format_ == ArchiveFormat::Rar4) {
    return headersEncrypted_ ? ReadEncryptedRar4Block(*volume_, offset, keys_, block)
                             : ReadRar4Block(*volume_, offset, block);
  }
  return headersEncrypted_ ? ReadEncryptedRar5Block(*volume_, offset, *headerKeys_, block)
                           : ReadRar5Block(*volume_, offset, block);
}

RarStatus ArchiveReader::Fail(RarStatus status) {
  finished_ = status;
  return status;
}

// RAR 5.0's archive encryption header: the key for the headers after it, and
// the check value that tells a wrong password before anything is decrypted.
RarStatus ArchiveReader::UseHeaderEncryption(const EncryptionInfo& encryption) {
  headersEncrypted_ = true;
  if (encryption.kind != CipherKind::Rar50) return RarStatus::UnknownFormat;
  if (const RarStatus derived = keys_.Rar5(encryption.salt, encryption.kdfLog2, headerKeys_);
      derived != RarStatus::Success) {
    return derived;
  }
  if (encryption.check && !headerKeys_->PasswordMatches(*encryption.check)) return RarStatus::BadPassword;
  return RarStatus::Success;
}

// The signature, then the archive header, which must come first; in RAR 5.0 an
// archive encryption header may come before it.
RarStatus ArchiveReader::ReadVolumeStart(Block& main) {
  headersEncrypted_ = false;
  headerKeys_.reset();
  SignatureMatch match;
  if (const RarStatus found = FindSignature(*volume_, match); found != RarStatus::Success) return found;
  if (volumesOpened_ > 0 && match.format != format_) return RarStatus::BadArchive;
  format_ = match.format;
  if (match.headersStart >= volume_->Size()) return RarStatus::BadArchive;
  if (const RarStatus read = ReadBlock(match.headersStart, main); read != RarStatus::Success) return read;
  if (main.kind == BlockKind::EncryptedHeaders) {
    if (const RarStatus used = UseHeaderEncryption(main.encryption); used != RarStatus::Success) return used;
    if (const RarStatus read = ReadBlock(main.next, main); read != RarStatus::Success) return read;
  }
  if (main.kind != BlockKind::Main) return RarStatus::BadArchive;
  // RAR 4.x keeps its archive header in the clear and encrypts the headers after it.
  if (format_ == ArchiveFormat::Rar4 && (main.archiveFlags & kArchiveEncryptedHeaders)) {
    headersEncrypted_ = true;
    if (const RarStatus password = keys_.RequirePassword(); password != RarStatus::Success) return password;
  }
  next_ = main.next;
  ++volumesOpened_;
  return RarStatus::Success;
}

RarStatus ArchiveReader::Open(const String& name, std::unique_ptr<ByteSource> source) {
  volume_ = std::move(source);
  volumeName_ = name;
  Block main;
  const RarStatus status = ReadVolumeStart(main);
  archiveFlags_ = main.archiveFlags;
  if (headersEncrypted_) archiveFlags_ |= kArchiveEncryptedHeaders;
  if (status != RarStatus::Success) return Fail(status);
  // Newer comments are a block right after the archive header.
  comment_ = main.comment;
  Block following;
  if (!comment_ && next_ < volume_->Size() && ReadBlock(next_, following) == RarStatus::Success) {
    comment_ = following.comment;
  }
  if (comment_) archiveFlags_ |= kArchiveComment;
  return RarStatus::Success;
}

RarStatus ArchiveReader::OpenNextVolume() {
  if (volumesOpened_ >= kMaxVolumes) return RarStatus::BadArchive;
  const bool newNumbering = format_ == ArchiveFormat::Rar5 || (archiveFlags_ & kArchiveNewNumbering) != 0;
  String name = NextVolumeName(volumeName_, newNumbering);
  std::unique_ptr<ByteSource> source = volumes_.OpenVolume(name);
  if (!source) return RarStatus::EOpen;
  volume_ = std::move(source);
  volumeName_ = name;
  lastSplitAfter_ = false;
  Block main;
  return ReadVolumeStart(main);
}

RarStatus ArchiveReader::NextEntry(Entry& entry, bool withContinuations) {
  while (finished_ == RarStatus::Success) {
    if (next_ >= volume_->Size()) {
      // Old volumes end without an end block; a file split at the end says more follows.
      if (next_ > volume_->Size()) return Fail(RarStatus::BadData);
      if (!lastSplitAfter_) return Fail(RarStatus::EndArchive);
      if (const RarStatus opened = OpenNextVolume(); opened != RarStatus::Success) return Fail(opened);
      continue;
    }
    Block block;
    if (const RarStatus read = ReadBlock(next_, block); read != RarStatus::Success) return Fail(read);
    next_ = block.next;
    switch (block.kind) {
      case BlockKind::End:
        if (!block.moreVolumes) return Fail(RarStatus::EndArchive);
        if (const RarStatus opened = OpenNextVolume(); opened != RarStatus::Success) return Fail(opened);
        break;
      case BlockKind::Entry:
        lastSplitAfter_ = block.entry.ContinuesInNextVolume();
        if (block.entry.ContinuesFromPreviousVolume() && !withContinuations) break;
        // RAR 1.5 entries have no solid flag of their own: in a solid archive each continues the stream.
        if (block.entry.decoder.version == AlgorithmVersion::Rar15 && (archiveFlags_ & kArchiveSolid)) {
          block.entry.decoder.solid = true;
        }
        entry = std::move(block.entry);
        return RarStatus::Success;
      case BlockKind::EncryptedHeaders:
        return Fail(RarStatus::BadData);
      case BlockKind::Main:
      case BlockKind::Skip:
        break;
    }
  }
  return finished_;
}

RarStatus ArchiveReader::NextPart(const Entry& current, Entry& part) {
  if (const RarStatus opened = OpenNextVolume(); opened != RarStatus::Success) return Fail(opened);
  while (next_ < volume_->Size()) {
    Block block;
    if (const RarStatus read = ReadBlock(next_, block); read != RarStatus::Success) return Fail(read);
    next_ = block.next;
    if (block.kind == BlockKind::Skip) continue;
    if (block.kind != BlockKind::Entry || !block.entry.ContinuesFromPreviousVolume() ||
        block.entry.name != current.name) {
      return Fail(RarStatus::BadData);
    }
    lastSplitAfter_ = block.entry.ContinuesInNextVolume();
    part = std::move(block.entry);
    return RarStatus::Success;
  }
  return Fail(RarStatus::BadData);
}

}  // namespace zi::unrar
