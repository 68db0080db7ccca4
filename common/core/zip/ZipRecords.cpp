// ZipRecords.cpp — encoding local and central headers, the ZIP64 extra field and the end records.
#include "common/core/zip/ZipRecords.h"

#include <algorithm>

#include "common/core/LittleEndian.h"
#include "common/core/zip/ZipFormat.h"
#include "common/core/zip/ZipNames.h"

namespace zi::zip {
namespace {

// The high byte names the host system, the low byte the format version.
constexpr std::uint16_t kVersionMadeBy = (HostUnix << 8) | VersionZip64;

// The marker itself counts as over: a reader that finds it in a 32-bit field looks for the value
// in the ZIP64 extra field, so 0xFFFFFFFE is the largest value stored directly.
bool Over32(std::uint64_t v) { return v >= Zip64Marker32; }

std::uint32_t Field32(std::uint64_t v, bool inZip64) { return inZip64 ? Zip64Marker32 : static_cast<std::uint32_t>(v); }

std::uint16_t VersionNeeded(const ZipEntry& entry, Zip64Fields zip64) {
  // ZIP64 use outranks the method, so a stored file with a large offset also asks for the ZIP64
  // version.
  if (zip64.Any()) return VersionZip64;
  return entry.method == MethodStored && !entry.IsFolder() ? VersionStored : VersionDeflatedOrFolder;
}

std::uint16_t Flags(const ZipEntry& entry, const StoredName& name) {
  // Copied entries bring flags from their old archive. The descriptor bit goes because CRC and
  // sizes stand in the header itself, and the UTF-8 bit is set afresh because StoreName encodes
  // the name anew; other bits stay.
  const auto kept = static_cast<std::uint16_t>(entry.flags & ~(FlagDataDescriptor | FlagUtf8Name));
  return name.utf8 ? static_cast<std::uint16_t>(kept | FlagUtf8Name) : kept;
}

std::string Zip64Extra(const ZipEntry& entry, Zip64Fields zip64) {
  std::string values;
  ByteWriter v(values);
  // The format fixes this order, uncompressed size first, and a value is present only when its
  // header field holds the marker. Sizes alone make 16 bytes of values and a field of 20.
  if (zip64.sizes) v.U64(entry.uncompressedSize).U64(entry.compressedSize);
  if (zip64.offset) v.U64(entry.localHeaderOffset);
  if (values.empty()) return values;
  std::string extra;
  ByteWriter(extra).U16(ExtraId::Zip64).U16(static_cast<std::uint16_t>(values.size())).Bytes(values);
  return extra;
}

std::string GrowthHintExtra(std::size_t padding) {
  if (padding < ExtraId::GrowthHintSmallest) return {};
  std::string extra;
  ByteWriter(extra)
      .U16(ExtraId::GrowthHint)
      .U16(static_cast<std::uint16_t>(padding - 4))
      .U16(ExtraId::GrowthHintSignature)
      .U16(static_cast<std::uint16_t>(padding - ExtraId::GrowthHintSmallest));
  extra.resize(padding, '\0');
  return extra;
}

// The run of fields both headers have, from "version needed" to "extra length".
void PutSharedFields(ByteWriter& w, const ZipEntry& entry, const StoredName& name, Zip64Fields zip64,
                     const std::string& extra) {
  // Here the compressed size precedes the uncompressed one, the reverse of the ZIP64 extra field.
  w.U16(VersionNeeded(entry, zip64))
      .U16(Flags(entry, name))
      .U16(entry.method)
      .U16(entry.dosTime)
      .U16(entry.dosDate)
      .U32(entry.crc)
      .U32(Field32(entry.compressedSize, zip64.sizes))
      .U32(Field32(entry.uncompressedSize, zip64.sizes))
      .U16(static_cast<std::uint16_t>(name.bytes.size()))
      .U16(static_cast<std::uint16_t>(extra.size()));
}

}  // namespace

Zip64Fields EntryZip64Fields(const ZipEntry& entry, bool force) {
  // One large size moves both into the extra field, since they share a single switch.
  return {force || Over32(std::max(entry.compressedSize, entry.uncompressedSize)),
          force || Over32(entry.localHeaderOffset)};
}

std::string LocalHeaderBytes(const ZipEntry& entry, bool force, std::size_t padding) {
  const StoredName name = StoreName(entry.name);
  const Zip64Fields zip64 = EntryZip64Fields(entry, force);
  // A local header has no offset field, so only the sizes can go into its ZIP64 field. The
  // header's length thus depends on the sizes, which is why ZipWriter::PatchHeader compares
  // lengths before rewriting.
  const std::string extra = Zip64Extra(entry, {zip64.sizes, false}) + GrowthHintExtra(padding);
  std::string out;
  ByteWriter w(out);
  w.U32(LocalHeader::Signature);
  PutSharedFields(w, entry, name, zip64, extra);
  w.Bytes(name.bytes).Bytes(extra);
  return out;
}

std::size_t LocalPaddingRoom(const ZipEntry& entry, bool force) {
  const Zip64Fields zip64 = EntryZip64Fields(entry, force);
  // The extra length is a 16-bit field. With ZIP64 sizes taking 20 bytes, 65515 remain for
  // padding.
  return 0xFFFF - Zip64Extra(entry, {zip64.sizes, false}).size();
}

std::size_t PaddingToAlign(std::uint64_t headerEnd, std::uint64_t alignment, std::size_t room) {
  // With headerEnd 100, alignment 131072 and room 65515, the first pass needs 130972 bytes, which
  // is too many; the second, at 65536, needs 65436 and returns that. An alignment of 0 skips the
  // loop and gives no padding.
  for (; alignment != 0; alignment /= 2) {
    // The outer remainder turns a full alignment into 0 when headerEnd already lies on a multiple.
    // A gap too small for the growth-hint field grows by whole alignments, which keeps the data
    // aligned.
    std::size_t padding = static_cast<std::size_t>((alignment - headerEnd % alignment) % alignment);
    while (padding != 0 && padding < ExtraId::GrowthHintSmallest) padding += static_cast<std::size_t>(alignment);
    if (padding <= room) return padding;
  }
  return 0;
}

std::string CentralHeaderBytes(const ZipEntry& entry, bool force) {
  const StoredName name = StoreName(entry.name);
  const Zip64Fields zip64 = EntryZip64Fields(entry, force);
  // Unlike the local header, this one includes the offset and carries no growth hint.
  const std::string extra = Zip64Extra(entry, zip64);
  // A copied entry keeps its own value, because the external attributes are read according to the
  // host system named there.
  const std::uint16_t madeBy = entry.versionMadeBy != 0 ? entry.versionMadeBy : kVersionMadeBy;
  std::string out;
  ByteWriter w(out);
  w.U32(CentralHeader::Signature).U16(madeBy);
  PutSharedFields(w, entry, name, zip64, extra);
  w.U16(0)     // comment length
      .U16(0)  // disk
      .U16(0)  // internal attributes
      .U32(entry.externalAttributes)
      .U32(Field32(entry.localHeaderOffset, zip64.offset))
      .Bytes(name.bytes)
      .Bytes(extra);
  return out;
}

std::string EndRecordsBytes(const DirectoryPlace& directory, std::string_view comment, bool force) {
  const bool zip64 = force || directory.entries >= Zip64Marker16 || Over32(directory.size) || Over32(directory.offset);
  std::string out;
  ByteWriter w(out);
  if (zip64) {
    // The ZIP64 end record must directly follow the directory, as it does in ZipWriter::Finish;
    // otherwise the locator would point to the wrong place.
    const std::uint64_t endRecordOffset = directory.offset + directory.size;
    w.U32(Zip64EndRecord::Signature)
        .U64(Zip64EndRecord::Size - 12)
        .U16(kVersionMadeBy)
        .U16(VersionZip64)
        .U32(0)
        .U32(0)
        .U64(directory.entries)
        .U64(directory.entries)
        .U64(directory.size)
        .U64(directory.offset);
    w.U32(Zip64Locator::Signature).U32(0).U64(endRecordOffset).U32(1);
  }
  // Once ZIP64 is in use, the count, size and offset below all hold markers, even those that would
  // fit.
  const std::uint16_t entries = zip64 ? Zip64Marker16 : static_cast<std::uint16_t>(directory.entries);
  w.U32(EndRecord::Signature)
      .U16(0)
      .U16(0)
      .U16(entries)
      .U16(entries)
      .U32(Field32(directory.size, zip64))
      .U32(Field32(directory.offset, zip64))
      .U16(static_cast<std::uint16_t>(comment.size()))
      .Bytes(comment);
  return out;
}

}  // namespace zi::zip
