// ZipFormat.h — the ZIP records we write and read: layout map, signatures, field offsets, flags.
//
// All fields are little-endian. An archive is a run of entries (local header,
// name, extra fields, data, optional data descriptor), then the central
// directory (one central header per entry), then the end records.
//
// Local header, 30 bytes + name + extra:
//    0 signature 50 4B 03 04    4 version needed    6 flags    8 method
//   10 DOS time   12 DOS date   14 CRC-32   18 compressed size   22 uncompressed size
//   26 name length   28 extra length
// Central header, 46 bytes + name + extra + comment:
//    0 signature 50 4B 01 02    4 version made by    6 version needed    8 flags
//   10 method   12 DOS time   14 DOS date   16 CRC-32   20 compressed size
//   24 uncompressed size   28 name length   30 extra length   32 comment length
//   34 disk of entry   36 internal attributes   38 external attributes   42 local header offset
// End of central directory, 22 bytes + comment:
//    0 signature 50 4B 05 06    4 this disk    6 directory's disk    8 entries on this disk
//   10 entries   12 directory size   16 directory offset   20 comment length
// ZIP64 end of central directory, 56 bytes (a larger record carries more after them):
//    0 signature 50 4B 06 06    4 size of the rest of the record    12 version made by
//   14 version needed   16 this disk   20 directory's disk   24 entries on this disk
//   32 entries   40 directory size   48 directory offset
// ZIP64 end locator, 20 bytes, just before the end record:
//    0 signature 50 4B 06 07    4 disk of the ZIP64 end record    8 its offset    16 disks
// Extra fields: 2-byte id, 2-byte data length, data. ZIP64 (id 0x0001) holds 8-byte
// values for uncompressed size, compressed size and local header offset, each only
// when its 32-bit field holds 0xFFFFFFFF, in that order; the local header's always
// holds both sizes. Info-ZIP's Unicode path (id 0x7075): version 1, CRC-32 of the
// header's name, then the name in UTF-8.
// Data descriptor (flag bit 3): optional signature 50 4B 07 08, CRC-32, compressed
// and uncompressed size (8 bytes each in ZIP64 entries). Reading goes by the central
// directory's values, so descriptors are skipped; copying an entry drops its descriptor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi::zip {

namespace LocalHeader {
inline constexpr std::uint32_t Signature = 0x04034B50;
inline constexpr std::size_t Size = 30;
inline constexpr std::size_t VersionNeeded = 4, Flags = 6, Method = 8, Time = 10, Date = 12, Crc = 14,
                             CompressedSize = 18, UncompressedSize = 22, NameLength = 26, ExtraLength = 28;
}  // namespace LocalHeader

namespace CentralHeader {
inline constexpr std::uint32_t Signature = 0x02014B50;
inline constexpr std::size_t Size = 46;
inline constexpr std::size_t VersionMadeBy = 4, VersionNeeded = 6, Flags = 8, Method = 10, Time = 12, Date = 14,
                             Crc = 16, CompressedSize = 20, UncompressedSize = 24, NameLength = 28, ExtraLength = 30,
                             CommentLength = 32, DiskStart = 34, InternalAttributes = 36, ExternalAttributes = 38,
                             LocalHeaderOffset = 42;
}  // namespace CentralHeader

namespace EndRecord {
inline constexpr std::uint32_t Signature = 0x06054B50;
inline constexpr std::size_t Size = 22;
inline constexpr std::size_t ThisDisk = 4, DirectoryDisk = 6, EntriesOnDisk = 8, Entries = 10, DirectorySize = 12,
                             DirectoryOffset = 16, CommentLength = 20;
inline constexpr std::size_t MaxCommentLength = 0xFFFF;
}  // namespace EndRecord

namespace Zip64EndRecord {
inline constexpr std::uint32_t Signature = 0x06064B50;
inline constexpr std::size_t Size = 56;
inline constexpr std::size_t RestSize = 4, VersionMadeBy = 12, VersionNeeded = 14, ThisDisk = 16, DirectoryDisk = 20,
                             EntriesOnDisk = 24, Entries = 32, DirectorySize = 40, DirectoryOffset = 48;
}  // namespace Zip64EndRecord

namespace Zip64Locator {
inline constexpr std::uint32_t Signature = 0x07064B50;
inline constexpr std::size_t Size = 20;
inline constexpr std::size_t EndRecordDisk = 4, EndRecordOffset = 8, Disks = 16;
}  // namespace Zip64Locator

namespace ExtraId {
inline constexpr std::uint16_t Zip64 = 0x0001;
inline constexpr std::uint16_t UnicodePath = 0x7075;
// The Open Packaging growth hint: signature A028, a 2-byte value, then zeros. Readers skip it;
// we pad a local header with it so that the entry's data starts on a block boundary.
inline constexpr std::uint16_t GrowthHint = 0xA220;
inline constexpr std::uint16_t GrowthHintSignature = 0xA028;
inline constexpr std::size_t GrowthHintSmallest = 8;
}  // namespace ExtraId

// General-purpose flag bits.
inline constexpr std::uint16_t FlagEncrypted = 0x0001;
inline constexpr std::uint16_t FlagDataDescriptor = 0x0008;
inline constexpr std::uint16_t FlagUtf8Name = 0x0800;

// Compression methods.
inline constexpr std::uint16_t MethodStored = 0;
inline constexpr std::uint16_t MethodDeflated = 8;

// Versions needed to extract (major * 10 + minor); "made by" adds the host in the high byte.
inline constexpr std::uint16_t VersionStored = 10;
inline constexpr std::uint16_t VersionDeflatedOrFolder = 20;
inline constexpr std::uint16_t VersionZip64 = 45;
// Unix as the host: its readers take a flagged UTF-8 name as it is, where some convert
// the names of a DOS-host archive from the OEM code page even so.
inline constexpr std::uint16_t HostUnix = 3;

// The 32- and 16-bit fields' "look in the ZIP64 record" values.
inline constexpr std::uint32_t Zip64Marker32 = 0xFFFFFFFF;
inline constexpr std::uint16_t Zip64Marker16 = 0xFFFF;

// External attributes: the Unix mode in the high half, DOS attributes in the low byte.
inline constexpr std::uint32_t AttributesFolder = (0040755u << 16) | 0x10;  // drwxr-xr-x, directory
inline constexpr std::uint32_t AttributesFile = (0100644u << 16) | 0x20;    // -rw-r--r--, archive

}  // namespace zi::zip
