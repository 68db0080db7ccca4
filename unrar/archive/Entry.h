// Entry.h — one file or folder entry of an archive, as both header formats describe it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "common/core/FileStamp.h"
#include "common/core/Text.h"
#include "unrar/archive/RarFlags.h"
#include "unrar/crypto/EncryptionInfo.h"
#include "unrar/decode/DecoderProperties.h"

namespace zi::unrar {

struct Entry {
  // Path inside the archive with '/' between levels; what the entry's own header stored.
  String name;
  std::uint32_t flags = 0;  // kEntry* values
  std::uint64_t packSize = 0;
  std::uint64_t unpSize = 0;
  bool unpSizeKnown = true;
  std::uint32_t hostOs = kHostMsDos;
  std::uint32_t attributes = 0;
  std::uint32_t dosTime = 0;
  StoredTime mtime, ctime, atime;
  std::uint32_t unpVer = 0;
  std::uint32_t method = kMethodStore;
  std::uint32_t dictionaryKb = 0;
  std::optional<std::uint32_t> crc32;
  std::optional<std::array<std::uint8_t, 32>> blake2;
  RedirType redirType = RedirType::None;
  String redirTarget;
  bool redirToFolder = false;
  EncryptionInfo encryption;     // how the data is encrypted, when kEntryEncrypted is set
  DecoderProperties decoder;     // what a decoder needs to unpack the data
  std::uint64_t dataOffset = 0;  // in the volume the header was read from

  bool IsDirectory() const { return (flags & kEntryDirectory) != 0; }
  bool ContinuesInNextVolume() const { return (flags & kEntrySplitAfter) != 0; }
  bool ContinuesFromPreviousVolume() const { return (flags & kEntrySplitBefore) != 0; }
  bool IsEncrypted() const { return (flags & kEntryEncrypted) != 0; }
};

}  // namespace zi::unrar
