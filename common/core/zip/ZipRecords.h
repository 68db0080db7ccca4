// ZipRecords.h — the bytes of the headers and end records the writer puts out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/zip/ZipEntry.h"

namespace zi::zip {

// Which of an entry's values go into its ZIP64 extra field.
struct Zip64Fields {
  bool sizes = false;
  bool offset = false;
  bool Any() const { return sizes || offset; }
};

Zip64Fields EntryZip64Fields(const ZipEntry& entry, bool force);

// The entry's flags and version needed follow from its name, method and ZIP64 use. A padding
// of at least ExtraId::GrowthHintSmallest bytes adds a growth-hint extra field of that length.
std::string LocalHeaderBytes(const ZipEntry& entry, bool force, std::size_t padding = 0);
// The most padding the local header's extra field can take beside its other fields.
std::size_t LocalPaddingRoom(const ZipEntry& entry, bool force);
// The padding that puts data following a header that ends at headerEnd on a multiple of
// alignment: 0, or long enough for the growth-hint field. Where more than room bytes would be
// needed, the largest half, quarter... of alignment that room allows.
std::size_t PaddingToAlign(std::uint64_t headerEnd, std::uint64_t alignment, std::size_t room);
std::string CentralHeaderBytes(const ZipEntry& entry, bool force);

struct DirectoryPlace {
  std::uint64_t entries = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// The end record, preceded by the ZIP64 end record and its locator when a value needs them.
std::string EndRecordsBytes(const DirectoryPlace& directory, std::string_view comment, bool force);

}  // namespace zi::zip
