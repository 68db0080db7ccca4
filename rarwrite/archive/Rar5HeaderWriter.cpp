// Rar5HeaderWriter.cpp — every block: CRC32 over the size field and the header, then the header itself.
#include "rarwrite/archive/Rar5HeaderWriter.h"

#include <limits>

#include "common/core/Crc32.h"
#include "common/core/LittleEndian.h"
#include "unrar/format/Rar5Layout.h"

namespace zi::rarwrite {
namespace {

using namespace unrar::rar5;

// Turns header fields into finished RAR 5 blocks. The public builders encode their fields with
// Rar5Vint and Le and hand them to Block, which adds type, flags and the optional sizes, then the
// length and checksum. A modification time travels as an extra record, built by TimeRecord and
// wrapped by Record. No state is kept between calls, so the caller decides the order of the
// blocks.
std::string Block(std::uint64_t type, const std::string& fields, const std::string& extra = {},
                  std::uint64_t dataSize = 0, bool hasData = false) {
  std::uint64_t flags = 0;
  if (!extra.empty()) flags |= kHeaderExtra;
  if (hasData) flags |= kHeaderData;
  std::string body = Rar5Vint(type) + Rar5Vint(flags);
  // The flags announce these sizes, extra before data, so each is written under the same condition
  // as its flag.
  if (!extra.empty()) body += Rar5Vint(extra.size());
  if (hasData) body += Rar5Vint(dataSize);
  body += fields + extra;
  // The size counts from the type field on, without its own bytes or the CRC.
  const std::string sized = Rar5Vint(body.size()) + body;
  std::string block(4, '\0');
  Put32(block, 0, Crc32::Of(sized.data(), sized.size()));
  return block + sized;
}

std::string Record(std::uint64_t type, const std::string& data) {
  const std::string typed = Rar5Vint(type) + data;
  return Rar5Vint(typed.size()) + typed;
}

std::string Le(std::uint64_t value, int size) {
  std::string out(static_cast<std::size_t>(size), '\0');
  PutLittleEndian(out, 0, value, size);
  return out;
}

// Unix seconds and nanoseconds where they fit, which keeps every digit; Windows ticks of 100 ns before 1970
// and after 2106.
std::string TimeRecord(const FileTime& t) {
  if (t.unixSeconds >= 0 && t.unixSeconds <= std::numeric_limits<std::uint32_t>::max()) {
    return Rar5Vint(kTimeUnix | kTimeMtime | kTimeUnixNanoseconds) + Le(static_cast<std::uint64_t>(t.unixSeconds), 4) +
           Le(t.nanoseconds, 4);
  }
  return Rar5Vint(kTimeMtime) + Le(t.Ticks(), 8);
}

}  // namespace

std::string Rar5Vint(std::uint64_t value) {
  std::string out;
  do {
    // Seven bits a byte, lowest group first, the top bit set while more follow: 300 becomes AC 02.
    // A value of 0 still gives one byte.
    const auto low = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
    out.push_back(static_cast<char>(value ? low | 0x80 : low));
  } while (value);
  return out;
}

std::string Rar5ArchiveStart(bool solid) {
  return std::string(kSignature, kSignatureSize) + Block(kTypeMain, Rar5Vint(solid ? kMainSolid : 0));
}

std::string Rar5FileHeader(const FileHeaderFields& f) {
  const std::uint64_t fileFlags = f.folder ? kFileDirectory : kFileCrc;
  std::string fields = Rar5Vint(fileFlags) + Rar5Vint(f.unpackedSize) + Rar5Vint(f.attributes);
  // Present only under kFileCrc, so a folder must leave out both the flag and these four bytes.
  if (!f.folder) fields += Le(f.crc32, 4);
  // One number holds the solid flag, the method and the dictionary's power, where a 32 MB
  // dictionary is power 8 (128 KB << 8).
  const std::uint64_t compression = (f.solid ? kCompressionSolid : 0) |
                                    std::uint64_t{f.method} << kCompressionMethodShift |
                                    std::uint64_t{f.dictionaryPower} << kCompressionDictionaryShift;
  fields += Rar5Vint(compression) + Rar5Vint(kHostOsWindows) + Rar5Vint(f.name.size()) + f.name;
  const std::string extra = f.mtime ? Record(kExtraTime, TimeRecord(*f.mtime)) : std::string();
  // Folders too carry a data size (of 0): some readers take a file block without one for damaged.
  return Block(kTypeFile, fields, extra, f.packedSize, true);
}

std::string Rar5EndHeader() { return Block(kTypeEnd, Rar5Vint(0)); }

}  // namespace zi::rarwrite
