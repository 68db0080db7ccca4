// SelfCheck.cpp — the installer's file against its compile's record.
#include "install/core/start/SelfCheck.h"

#include "common/core/FileError.h"
#include "common/core/LittleEndian.h"
#include "common/core/project/BundleDigest.h"

namespace zi {
namespace {

// The PE headers' fields that locate the certificate table, whose directory entry holds a file offset.
constexpr std::size_t kHeaderBytes = 4096;
constexpr std::size_t kNewHeaderField = 0x3C;
// 4 signature bytes and 20 of COFF header.
constexpr std::size_t kOptionalHeader = 24;  // after "PE\0\0" and the COFF header
constexpr std::uint16_t kPe32 = 0x10B, kPe32Plus = 0x20B;
// Index of the certificate table among the 8-byte directory entries; the directory count must
// exceed it for the entry to exist.
constexpr std::uint32_t kSecurityDirectory = 4;

struct DirectoryPlace {
  std::size_t Count, First;  // the directory count's offset and the first directory's, from the optional header
};

// PE32+ has wider stack and heap sizes, which puts its directories 16 bytes later.
std::optional<DirectoryPlace> DirectoriesOf(std::uint16_t magic) {
  if (magic == kPe32) return DirectoryPlace{92, 96};
  if (magic == kPe32Plus) return DirectoryPlace{108, 112};
  return std::nullopt;
}

}  // namespace

std::optional<UnsignedLength> LengthWithoutSignature(const String& file) {
  const std::string start = ReadFileStart(file, kHeaderBytes);
  if (start.size() < kNewHeaderField + 4) return std::nullopt;
  const std::size_t pe = Get32(start, kNewHeaderField);
  const std::size_t optional = pe + kOptionalHeader;
  // The bounds test comes first, because compare throws when pe lies past the bytes read. The
  // explicit length 4 keeps the two zero bytes in the string.
  if (optional + 2 > start.size() || start.compare(pe, 4, std::string("PE\0\0", 4)) != 0) return std::nullopt;
  const std::optional<DirectoryPlace> place = DirectoriesOf(Get16(start, optional));
  if (!place) return std::nullopt;
  const std::size_t entry = optional + place->First + 8 * kSecurityDirectory;
  if (entry + 8 > start.size()) return std::nullopt;
  const std::uint64_t size = static_cast<std::uint64_t>(FileStream(file, OpenMode::Read).Size());
  if (Get32(start, optional + place->Count) <= kSecurityDirectory || Get32(start, entry + 4) == 0) {
    return UnsignedLength{size, false};
  }
  const std::uint64_t table = Get32(start, entry), tableSize = Get32(start, entry + 4);
  // The table must end exactly where the file does: at offset 1,000,000 with 8,000 bytes it needs
  // a file of 1,008,000, and the length without it is 1,000,000.
  if (table + tableSize != size) return std::nullopt;
  return UnsignedLength{table, true};
}

// Goes from cheap to costly: the recorded bundle range, the file length without signature, then
// the hash of the bundle's bytes. Signature is asked last, and only for a signed file.
bool IsOwnFileIntact(const OwnFile& own) {
  if (!own.DigestRecord || !own.Bundle) return false;
  const std::optional<BundleDigest> digest = ReadDigestRecord(*own.DigestRecord);
  if (!digest || digest->Bundle.Offset != own.Bundle->Offset || digest->Bundle.Size != own.Bundle->Size) return false;
  try {
    const std::optional<UnsignedLength> length = LengthWithoutSignature(own.Path);
    if (!length || length->Length != digest->FileLength) return false;
    if (Sha256OfRange(own.Path, digest->Bundle) != digest->Sha256) return false;
    return !length->Signed || own.Signature() != SignatureVerdict::Altered;
  } catch (const FileError&) {
    // A file that cannot be read counts as not intact, so the caller gets an answer instead of an
    // exception.
    return false;
  } catch (const HashError&) {
    return false;
  }
}

}  // namespace zi
