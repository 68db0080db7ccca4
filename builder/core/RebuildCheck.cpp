// RebuildCheck.cpp — two images compared block by block, and a signature carried from one file to another.
#include "builder/core/RebuildCheck.h"

#include <algorithm>

#include "builder/core/pe/PeChecksum.h"
#include "builder/core/pe/PeLayout.h"
#include "builder/core/pe/ResourceTable.h"
#include "common/core/FileError.h"
#include "common/core/LittleEndian.h"
#include "common/core/project/BundleLayout.h"

namespace zi {
namespace {

// Compares two PE images while ignoring what signing changes, finds the bundle resource inside an
// image, and carries a certificate table from one file to another. ReadUnsigned supplies the view
// both tasks share: the layout, cleared headers, and a length that stops where the certificate
// table starts. FirstDifference compares the headers from memory and the rest from disk, then has
// Region name the offset it found. CopySignature builds the whole signed file in memory and writes
// it in one go at the end.
constexpr std::size_t kBlock = 1 << 20;
constexpr std::size_t kCertificateAlignment = 8;

// An image as signing leaves it alone: its headers without the checksum and the certificate entry,
// its length without the certificate table.
struct UnsignedImage {
  PeLayout Layout;
  std::string Headers;
  std::uint64_t Length = 0;
};

UnsignedImage ReadUnsigned(const String& file) {
  FileStream stream(file, OpenMode::Read);
  std::optional<PeLayout> layout = ReadPeLayout(stream);
  if (!layout) throw FileError(u"The file " + Quoted(file) + u" is not a Windows program.");
  UnsignedImage image{*layout, layout->Headers(), static_cast<std::uint64_t>(stream.Size())};
  Put32(image.Headers, layout->CheckSumOffset(), 0);
  if (const std::optional<std::size_t> entry = layout->CertificateEntryOffset()) {
    // Clears both 4-byte halves of the entry, the table's file offset and its size; the headers
    // are a copy, so the file itself stays as it is.
    PutLittleEndian(image.Headers, *entry, 0, 8);
  }
  // The table's offset becomes the length, which keeps the table and whatever follows it out of
  // the comparison; an unsigned file keeps its full size.
  if (const std::optional<FileRange> table = layout->CertificateTable()) image.Length = table->Offset;
  return image;
}

// The bundle is tested before the sections because it is a resource lying inside one, and would
// otherwise be reported under that section's name. With a bundle at offset 5000, a difference at
// 5010 is named as byte 10 of the bundle and byte 5010 of the file.
String Region(const UnsignedImage& image, const std::optional<FileRange>& bundle, std::uint64_t at) {
  const String where = u", byte " + DecimalText(at) + u" of the file";
  if (at < image.Headers.size()) return u"the PE headers" + where;
  if (bundle && at >= bundle->Offset && at - bundle->Offset < bundle->Size) {
    return u"the bundle (" + String(kBundleResourceName) + u", byte " + DecimalText(at - bundle->Offset) + u")" + where;
  }
  if (const std::optional<std::string> section = image.Layout.SectionAt(at)) {
    return u"section " + FromUtf8(*section) + where;
  }
  return u"the bytes after the last section" + where;
}

// When one text is the start of the other, the answer is the shorter one's length: "abc" against
// "abcd" gives 3. None means equal in content and in length.
std::optional<std::uint64_t> FirstUnequalByte(std::string_view a, std::string_view b) {
  const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (x == a.end() && y == b.end()) return std::nullopt;
  return static_cast<std::uint64_t>(x - a.begin());
}

// The first offset from `from` up to length where the files differ.
std::optional<std::uint64_t> FirstUnequalBlock(const String& one, const String& two, std::uint64_t from,
                                               std::uint64_t length) {
  FileStream a(one, OpenMode::Read), b(two, OpenMode::Read);
  a.Seek(static_cast<std::int64_t>(from));
  b.Seek(static_cast<std::int64_t>(from));
  std::string x(kBlock, '\0'), y(kBlock, '\0');
  for (std::uint64_t at = from; at < length;) {
    // The last block is cut to what remains: from 1024 up to 1050624, the first read takes 1048576
    // bytes and the second 1024.
    const auto size = static_cast<std::int32_t>(std::min<std::uint64_t>(kBlock, length - at));
    if (a.Read(x.data(), size) != size || b.Read(y.data(), size) != size) {
      throw FileError(u"The file " + Quoted(one) + u" or " + Quoted(two) + u" ends early.");
    }
    const auto block = static_cast<std::size_t>(size);
    if (const auto first = FirstUnequalByte({x.data(), block}, {y.data(), block})) return at + *first;
    at += block;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileRange> BundleRangeOf(const String& installer) {
  FileStream stream(installer, OpenMode::Read);
  const std::optional<PeLayout> layout = ReadPeLayout(stream);
  // A resource RVA of zero means the image has no resource directory, so there is nothing to look
  // up.
  if (!layout || layout->ResourceRva() == 0) return std::nullopt;
  const std::uint64_t size = static_cast<std::uint64_t>(stream.Size());
  const ImageOffsets offsets = [&](std::uint32_t rva, std::uint32_t bytes) { return layout->FileOffset(rva, bytes); };
  const ImageReader read = [&](std::uint32_t rva, std::uint32_t bytes) -> std::optional<std::string> {
    const std::optional<std::uint64_t> at = layout->FileOffset(rva, bytes);
    // Refuses a range that runs past the end of the file before the buffer is allocated, since the
    // requested size can come from the image's own tables.
    if (!at || *at + bytes > size) return std::nullopt;
    std::string data(bytes, '\0');
    stream.Seek(static_cast<std::int64_t>(*at));
    if (stream.Read(data.data(), static_cast<std::int32_t>(bytes)) != static_cast<std::int32_t>(bytes)) {
      return std::nullopt;
    }
    return data;
  };
  const std::optional<ResourceTable> table = ReadResourceTable(layout->ResourceRva(), read, offsets, installer);
  const ResourceKey key{ResourceName::Number(kBundleResourceType), {kBundleResourceName, 0}, kBundleResourceLanguage};
  if (!table || !table->contains(key)) return std::nullopt;
  return FileRange{table->at(key).Offset, table->at(key).Size};
}

std::optional<String> FirstDifference(const String& published, const String& rebuilt) {
  const UnsignedImage one = ReadUnsigned(published), two = ReadUnsigned(rebuilt);
  const std::optional<FileRange> bundle = BundleRangeOf(rebuilt);
  std::optional<std::uint64_t> at = FirstUnequalByte(one.Headers, two.Headers);
  // Reached with equal headers, so their size is the same in both files and is the right place to
  // go on from. Stopping at the shorter length keeps both reads inside the unsigned part; a
  // difference in length is reported below, once all shared bytes have matched.
  if (!at) at = FirstUnequalBlock(published, rebuilt, one.Headers.size(), std::min(one.Length, two.Length));
  if (at) return Region(two, bundle, *at);
  if (one.Length != two.Length) {
    return u"the length: " + DecimalText(one.Length) + u" bytes without the signature, the rebuild " +
           DecimalText(two.Length);
  }
  return std::nullopt;
}

bool CopySignature(const String& signedFile, const String& file) {
  const UnsignedImage from = ReadUnsigned(signedFile);
  const std::optional<FileRange> table = from.Layout.CertificateTable();
  if (!table) return false;
  std::string certificate(static_cast<std::size_t>(table->Size), '\0');
  {
    FileStream source(signedFile, OpenMode::Read);
    source.Seek(static_cast<std::int64_t>(table->Offset));
    if (source.Read(certificate.data(), static_cast<std::int32_t>(table->Size)) !=
        static_cast<std::int32_t>(table->Size)) {
      throw FileError(u"The file " + Quoted(signedFile) + u" ends early.");
    }
  }
  std::string bytes = ReadWholeFile(file);
  const UnsignedImage to = ReadUnsigned(file);
  // Drops a certificate table the file already has, then pads with zeros to a multiple of 8, where
  // the new table must start: a length of 1001 becomes 1008.
  bytes.resize(AlignUp(to.Length, kCertificateAlignment), '\0');
  const std::optional<std::size_t> entry = to.Layout.CertificateEntryOffset();
  if (!entry) return false;
  // Must come before the append: at this point the size of bytes is still the offset at which the
  // table will begin.
  Put32(bytes, *entry, static_cast<std::uint32_t>(bytes.size()));
  Put32(bytes, *entry + 4, static_cast<std::uint32_t>(certificate.size()));
  bytes += certificate;
  // The field has to be zero while the sum runs, or the old checksum would count towards the new
  // one.
  Put32(bytes, to.Layout.CheckSumOffset(), 0);
  PeChecksum sum;
  sum.Add(bytes.data(), bytes.size());
  Put32(bytes, to.Layout.CheckSumOffset(), sum.Value());
  // Create comes after every read and check, so an early return or a FileError above leaves the
  // file as it was.
  FileStream out(file, OpenMode::Create);
  out.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  return true;
}

}  // namespace zi
