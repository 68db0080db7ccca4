// Rar5Layout.h — the RAR 5.0 container: block types, flags and field layouts that the reader and the writer share.
//
// Archive: the 8-byte signature, then blocks. Block: CRC32 of what follows it (4 bytes), header size (vint, at
// most 3 bytes), type, header flags, [extra area size], [data size], type fields, extra area; then the data.
// File fields: file flags, unpacked size, attributes, [mtime as Unix seconds], [CRC32], compression info, host
// system, name length, name (UTF-8, '/' between folders). Extra records: size (from the type on), type, data.
#pragma once

#include <cstdint>

namespace zi::unrar::rar5 {

inline constexpr char kSignature[] = "Rar!\x1A\x07\x01\x00";
inline constexpr std::size_t kSignatureSize = 8;

enum : std::uint64_t { kTypeMain = 1, kTypeFile = 2, kTypeService = 3, kTypeEncryption = 4, kTypeEnd = 5 };

inline constexpr std::uint64_t kHeaderExtra = 0x0001;
inline constexpr std::uint64_t kHeaderData = 0x0002;
inline constexpr std::uint64_t kHeaderSplitBefore = 0x0008;
inline constexpr std::uint64_t kHeaderSplitAfter = 0x0010;

inline constexpr std::uint64_t kMainVolume = 0x0001;
inline constexpr std::uint64_t kMainVolumeNumber = 0x0002;
inline constexpr std::uint64_t kMainSolid = 0x0004;
inline constexpr std::uint64_t kMainRecovery = 0x0008;
inline constexpr std::uint64_t kMainLocked = 0x0010;
inline constexpr std::uint64_t kEndMoreVolumes = 0x0001;

inline constexpr std::uint64_t kFileDirectory = 0x0001;
inline constexpr std::uint64_t kFileUnixTime = 0x0002;
inline constexpr std::uint64_t kFileCrc = 0x0004;
inline constexpr std::uint64_t kFileSizeUnknown = 0x0008;

// Compression info: algorithm version, solid flag, method (0 stored to 5 best), dictionary as 128 KB << power.
inline constexpr std::uint64_t kCompressionVersionMask = 0x003F;
inline constexpr std::uint64_t kCompressionSolid = 0x0040;
inline constexpr int kCompressionMethodShift = 7;
inline constexpr int kCompressionDictionaryShift = 10;
inline constexpr std::uint64_t kCompressionDictionaryMask = 0x1F;
// Since algorithm version 1 the dictionary can be its power of two plus 1 to 31 32nds of it.
inline constexpr int kCompressionFractionShift = 15;
inline constexpr std::uint64_t kCompressionFractionMask = 0x1F;
inline constexpr std::uint64_t kMinDictionary = 128 * 1024;

enum : std::uint64_t { kExtraEncryption = 1, kExtraHash = 2, kExtraTime = 3, kExtraRedirection = 5 };
inline constexpr std::uint64_t kHashBlake2 = 0;
inline constexpr std::uint64_t kTimeUnix = 0x1, kTimeMtime = 0x2, kTimeCtime = 0x4, kTimeAtime = 0x8;
inline constexpr std::uint64_t kTimeUnixNanoseconds = 0x10;

inline constexpr std::uint64_t kHostOsWindows = 0;
inline constexpr std::uint64_t kHostOsUnix = 1;

}  // namespace zi::unrar::rar5
