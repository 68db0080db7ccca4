// RarWriter.h — small RAR 5.0 and RAR 4.x archives written byte by byte, for crafted test cases.
//
// Data is written as given (stored, or packed elsewhere); checksums come from zlib, independent of the reader under
// test.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zi::test {

inline std::uint32_t Crc32Of(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

inline std::string LittleEndian(std::uint64_t value, int size) {
  std::string out;
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

inline std::string Vint(std::uint64_t value) {
  std::string out;
  do {
    const auto low = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
    out.push_back(static_cast<char>(value ? low | 0x80 : low));
  } while (value);
  return out;
}

// ---- RAR 5.0 ----

inline constexpr char kRar5Signature[] = "Rar!\x1A\x07\x01\x00";

// One block: CRC32, size, type, flags, extra size, data size, fields, extra area; then the data.
inline std::string Rar5Block(std::uint64_t type, std::uint64_t flags, const std::string& fields,
                             const std::string& extra = {}, const std::string& data = {},
                             std::optional<std::uint64_t> dataSize = std::nullopt) {
  std::string body = Vint(type);
  std::uint64_t headerFlags = flags;
  if (!extra.empty()) headerFlags |= 0x1;
  if (!data.empty() || dataSize) headerFlags |= 0x2;
  body += Vint(headerFlags);
  if (!extra.empty()) body += Vint(extra.size());
  if (headerFlags & 0x2) body += Vint(dataSize.value_or(data.size()));
  body += fields + extra;
  const std::string sized = Vint(body.size()) + body;
  return LittleEndian(Crc32Of(sized), 4) + sized + data;
}

inline std::string Rar5Record(std::uint64_t type, const std::string& data) {
  const std::string typed = Vint(type) + data;
  return Vint(typed.size()) + typed;
}

struct Rar5File {
  Rar5File(std::string n, std::string d = {}) : name(std::move(n)), data(std::move(d)) {}

  std::string name;  // UTF-8
  std::string data;  // the stored bytes of this part
  std::optional<std::uint64_t> unpSize;
  std::optional<std::uint32_t> crc;  // the CRC of data when not given
  bool withCrc = true;
  bool directory = false;
  std::optional<std::uint64_t> attributes;  // Windows attributes; 0x10 for a folder, 0x20 for a file when not given
  std::uint64_t method = 0;
  std::uint64_t algorithmVersion = 0;  // 0 RAR 5.0, 1 RAR 7.0
  std::uint64_t dictionaryPower = 0;   // 128 KB << power
  std::string extra;                   // extra records
  std::uint64_t headerFlags = 0;       // 0x08 continued from the previous volume, 0x10 continued in the next
  std::optional<std::uint64_t> dataSize;
};

inline std::string Rar5FileBlock(const Rar5File& f) {
  std::uint64_t fileFlags = f.directory ? 0x1 : 0;
  if (f.withCrc && !f.directory) fileFlags |= 0x4;
  std::string fields = Vint(fileFlags) + Vint(f.unpSize.value_or(f.data.size())) + Vint(f.attributes.value_or(f.directory ? 0x10 : 0x20));
  if (fileFlags & 0x4) fields += LittleEndian(f.crc.value_or(Crc32Of(f.data)), 4);
  fields += Vint(f.algorithmVersion | f.method << 7 | f.dictionaryPower << 10) + Vint(0) + Vint(f.name.size()) + f.name;
  return Rar5Block(2, f.headerFlags, fields, f.extra, f.data, f.dataSize);
}

// A link entry: no data, a redirection record of type (1 symlink, 4 hard link) to target.
inline Rar5File Rar5Link(std::string name, std::uint64_t type, const std::string& target, std::uint64_t unpSize) {
  Rar5File f(std::move(name));
  f.unpSize = unpSize;
  f.withCrc = false;
  f.extra = Rar5Record(5, Vint(type) + Vint(0) + Vint(target.size()) + target);
  return f;
}

struct Rar5Volume {
  Rar5Volume(std::vector<Rar5File> f, std::uint64_t flags = 0, std::uint64_t number = 0, bool more = false,
             bool end = true)
      : files(std::move(f)), archiveFlags(flags), volumeNumber(number), moreVolumes(more), withEnd(end) {}

  std::vector<Rar5File> files;
  std::uint64_t archiveFlags = 0;  // 0x1 volume, 0x2 volume number present, 0x4 solid
  std::uint64_t volumeNumber = 0;
  bool moreVolumes = false;
  bool withEnd = true;
};

inline std::string Rar5Archive(const Rar5Volume& v) {
  std::string main = Vint(v.archiveFlags);
  if (v.archiveFlags & 0x2) main += Vint(v.volumeNumber);
  std::string out = std::string(kRar5Signature, 8) + Rar5Block(1, 0, main);
  for (const Rar5File& f : v.files) out += Rar5FileBlock(f);
  if (v.withEnd) out += Rar5Block(5, 0, Vint(v.moreVolumes ? 1 : 0));
  return out;
}

// ---- RAR 1.5 to 4.x ----

inline constexpr char kRar4Signature[] = "Rar!\x1A\x07\x00";

// HEAD_CRC is the low half of the CRC32 of everything after it.
inline std::string Rar4Block(std::uint8_t type, std::uint16_t flags, const std::string& rest) {
  const std::string tail =
      std::string(1, static_cast<char>(type)) + LittleEndian(flags, 2) + LittleEndian(rest.size() + 7, 2) + rest;
  return LittleEndian(Crc32Of(tail) & 0xFFFF, 2) + tail;
}

struct Rar4File {
  Rar4File(std::string n, std::string d, std::uint16_t f = 0) : name(std::move(n)), data(std::move(d)), flags(f) {}

  std::string name;  // as stored: 8-bit, '\' between folders
  std::string data;
  std::uint16_t flags = 0;  // 0x01 split before, 0x02 split after, 0x04 encrypted, 0xE0 folder, 0x200 Unicode
  std::optional<std::uint32_t> unpSize;
  std::optional<std::uint32_t> crc;
  std::uint8_t hostOs = 2;
  std::uint8_t method = 0x30;
  std::uint8_t unpVer = 20;  // 29: RAR 2.9-4.x compressed data
  std::uint32_t attributes = 0x20;
  std::string salt;  // 8 bytes after the name (flag 0x400), for encrypted data
};

inline std::string Rar4FileBlock(const Rar4File& f) {
  const std::string rest =
      LittleEndian(f.data.size(), 4) + LittleEndian(f.unpSize.value_or(static_cast<std::uint32_t>(f.data.size())), 4) +
      std::string(1, static_cast<char>(f.hostOs)) + LittleEndian(f.crc.value_or(Crc32Of(f.data)), 4) +
      LittleEndian(0x5A210000, 4) + std::string(1, static_cast<char>(f.unpVer)) +
      std::string(1, static_cast<char>(f.method)) +
      LittleEndian(f.name.size(), 2) + LittleEndian(f.attributes, 4) + f.name + f.salt;
  const std::uint16_t saltFlag = f.salt.empty() ? 0 : 0x400;
  return Rar4Block(0x74, static_cast<std::uint16_t>(f.flags | saltFlag | 0x8000), rest) + f.data;
}

struct Rar4Volume {
  Rar4Volume(std::vector<Rar4File> f, std::uint16_t flags = 0, bool more = false, bool end = true)
      : files(std::move(f)), mainFlags(flags), moreVolumes(more), withEnd(end) {}

  std::vector<Rar4File> files;
  std::uint16_t mainFlags = 0;  // 0x01 volume, 0x10 new numbering, 0x80 encrypted headers, 0x100 first volume
  bool moreVolumes = false;
  bool withEnd = true;
};

inline std::string Rar4Archive(const Rar4Volume& v) {
  std::string out = std::string(kRar4Signature, 7) + Rar4Block(0x73, v.mainFlags, std::string(6, '\0'));
  for (const Rar4File& f : v.files) out += Rar4FileBlock(f);
  if (v.withEnd) out += Rar4Block(0x7B, v.moreVolumes ? 0x0001 : 0x0000, {});
  return out;
}

}  // namespace zi::test
