// RarFlags.h — the values the library reports: archive flags, entry flags, host systems, links, hashes.
#pragma once

#include <cstdint>

namespace zi::unrar {

// Archive flags, as reported when an archive is opened.
inline constexpr std::uint32_t kArchiveVolume = 0x01;
inline constexpr std::uint32_t kArchiveComment = 0x02;
inline constexpr std::uint32_t kArchiveLocked = 0x04;
inline constexpr std::uint32_t kArchiveSolid = 0x08;
inline constexpr std::uint32_t kArchiveNewNumbering = 0x10;
inline constexpr std::uint32_t kArchiveAuthenticity = 0x20;
inline constexpr std::uint32_t kArchiveRecovery = 0x40;
inline constexpr std::uint32_t kArchiveEncryptedHeaders = 0x80;
inline constexpr std::uint32_t kArchiveFirstVolume = 0x100;

// Entry flags.
inline constexpr std::uint32_t kEntrySplitBefore = 0x01;
inline constexpr std::uint32_t kEntrySplitAfter = 0x02;
inline constexpr std::uint32_t kEntryEncrypted = 0x04;
inline constexpr std::uint32_t kEntrySolid = 0x10;
inline constexpr std::uint32_t kEntryDirectory = 0x20;

// Host systems an entry was archived on.
inline constexpr std::uint32_t kHostMsDos = 0;
inline constexpr std::uint32_t kHostOs2 = 1;
inline constexpr std::uint32_t kHostWindows = 2;
inline constexpr std::uint32_t kHostUnix = 3;

enum class RedirType : std::uint32_t {
  None = 0,
  UnixSymlink = 1,
  WindowsSymlink = 2,
  Junction = 3,
  HardLink = 4,
  FileCopy = 5,
};

enum class HashType : std::uint32_t { None = 0, Crc32 = 1, Blake2 = 2 };

// The packing method byte: store, then fastest to best.
inline constexpr std::uint32_t kMethodStore = 0x30;

}  // namespace zi::unrar
