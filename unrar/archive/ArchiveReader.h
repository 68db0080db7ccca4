// ArchiveReader.h — walking the entry headers of an archive, across all of its volumes.
#pragma once

#include <memory>
#include <optional>

#include "unrar/archive/Block.h"
#include "unrar/archive/Signature.h"
#include "unrar/base/ByteSource.h"
#include "unrar/base/RarStatus.h"
#include "unrar/crypto/KeyRing.h"

namespace zi::unrar {

class VolumeProvider {
 public:
  virtual ~VolumeProvider() = default;
  // The volume called name, or null when there is none. The provider may settle
  // on another file (a caller asked for it names one) and then updates name.
  virtual std::unique_ptr<ByteSource> OpenVolume(String& name) = 0;
};

class ArchiveReader {
 public:
  ArchiveReader(VolumeProvider& volumes, KeyRing& keys) : volumes_(volumes), keys_(keys) {}

  // Reads the signature and archive header of the first volume. When the headers
  // are encrypted the key ring's password decrypts them: MissingPassword without
  // one, BadPassword when RAR 5.0's check value refuses it. BadArchive when this is
  // no RAR archive.
  RarStatus Open(const String& name, std::unique_ptr<ByteSource> source);
  std::uint32_t ArchiveFlags() const { return archiveFlags_; }
  ArchiveFormat Format() const { return format_; }
  // The archive comment's place in the first volume, when there is one.
  const std::optional<CommentLocation>& Comment() const { return comment_; }

  // The next file or folder header. Parts of a split file after its first are
  // reported only with withContinuations. EndArchive after the last volume.
  RarStatus NextEntry(Entry& entry, bool withContinuations);
  // The volume the last header came from.
  const String& VolumeName() const { return volumeName_; }
  ByteSource& Volume() { return *volume_; }

  // Steps into the next volume to the part that continues current; the reader
  // then goes on after that part.
  RarStatus NextPart(const Entry& current, Entry& part);

 private:
  RarStatus ReadBlock(std::uint64_t offset, Block& block);
  RarStatus ReadVolumeStart(Block& main);
  RarStatus UseHeaderEncryption(const EncryptionInfo& encryption);
  RarStatus OpenNextVolume();
  RarStatus Fail(RarStatus status);

  VolumeProvider& volumes_;
  KeyRing& keys_;
  std::unique_ptr<ByteSource> volume_;
  String volumeName_;
  ArchiveFormat format_ = ArchiveFormat::Rar5;
  std::uint32_t archiveFlags_ = 0;
  bool headersEncrypted_ = false;                // in the current volume, after its first header
  std::shared_ptr<const Rar5Keys> headerKeys_;  // RAR 5.0's, for the current volume
  std::optional<CommentLocation> comment_;
  std::uint64_t next_ = 0;
  bool lastSplitAfter_ = false;
  int volumesOpened_ = 0;
  RarStatus finished_ = RarStatus::Success;  // EndArchive or the error that stopped reading
};

}  // namespace zi::unrar
