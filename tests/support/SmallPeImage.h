// SmallPeImage.h — small PE32+ images with a resource section, made in memory, and read back.
#pragma once

#include <optional>
#include <string>

#include "builder/core/pe/PeLayout.h"
#include "builder/core/pe/ResourceTable.h"
#include "common/core/FileStream.h"
#include "common/core/LittleEndian.h"

namespace zi::test::pe {

// Builds a small PE32+ file image in a string and reads one back from disk, so that resource code
// can be tried on known bytes. SmallImage writes the headers by hand, takes the resource section
// from LayOutResources, and appends section bodies and overlay in file order. ReadImage goes the
// other way, through PeLayout::Parse and ReadResourceTable, and fills in each resource's bytes.
// These offsets tie both directions together: the headers must end within kHeaders.
constexpr std::uint32_t kHeaders = 0x400, kFileAlign = 0x200, kSectionAlign = 0x1000;
constexpr size_t kCoff = 0x44, kOptional = kCoff + 20, kSections = kOptional + 240;

// The image checksum word by word, folding the carry at every step, the field counted as zero.
inline std::uint32_t ReferenceChecksum(std::string image, std::optional<size_t> field = std::nullopt) {
  if (field) Put32(image, *field, 0);
  const size_t length = image.size();
  // The pad byte lets the last word be read; length was taken before it. Bytes 01 00 02 give words
  // 1 + 2, plus length 3, so 6.
  if (image.size() % 2) image.push_back('\0');
  std::uint32_t sum = 0;
  for (size_t i = 0; i < image.size(); i += 2) {
    sum += Get16(image, i);
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  return sum + static_cast<std::uint32_t>(length);
}

inline ResourceData InMemory(const std::string& bytes, std::uint32_t codePage = 0) {
  ResourceData data;
  data.Bytes = bytes;
  data.Size = bytes.size();
  data.CodePage = codePage;
  return data;
}

// A PE32+ image: .text, .rsrc holding table, then .reloc (unless rsrcLast), then the overlay.
inline std::string SmallImage(const ResourceTable& table, bool rsrcLast, const std::string& overlay) {
  std::string image(kHeaders, '\0');
  image.replace(0, 2, "MZ");
  Put32(image, 0x3C, 0x40);
  // The explicit length keeps the two zero bytes; a plain literal would end at the first and
  // shorten the image.
  image.replace(0x40, 4, std::string("PE\0\0", 4));
  const int sections = rsrcLast ? 2 : 3;
  Put16(image, kCoff, 0x8664);
  Put16(image, kCoff + 2, static_cast<std::uint32_t>(sections));
  Put16(image, kCoff + 16, 240);
  Put16(image, kOptional, 0x20B);
  Put32(image, kOptional + 32, kSectionAlign);
  Put32(image, kOptional + 36, kFileAlign);
  // One page for the headers and one per section, 0x4000 with three, so each section must fit in
  // kSectionAlign.
  Put32(image, kOptional + 56, (static_cast<std::uint32_t>(sections) + 1) * kSectionAlign);
  Put32(image, kOptional + 60, kHeaders);
  Put32(image, kOptional + 64, 0x1234);
  Put32(image, kOptional + 108, 16);
  // The address must be the one the loop below gives .rsrc, the second section: 0x2000.
  const ResourceSectionImage rsrc = LayOutResources(table, 2 * kSectionAlign);
  std::string rsrcBytes = rsrc.Directory;
  for (const auto& [offset, data] : rsrc.Placed) {
    // Fills the gap up to the next resource. Offsets must ascend, or resize would cut off bytes
    // already placed.
    rsrcBytes.resize(offset, '\0');
    rsrcBytes += data->Bytes;
  }
  rsrcBytes.resize(AlignUp(rsrcBytes.size(), kFileAlign), '\0');
  Put32(image, kOptional + 112 + 16, 2 * kSectionAlign);
  Put32(image, kOptional + 112 + 20, static_cast<std::uint32_t>(rsrc.Size));
  const std::string bodies[] = {std::string(kFileAlign, 'T'), rsrcBytes, std::string(kFileAlign, 'R')};
  const char* names[] = {".text", ".rsrc", ".reloc"};
  for (int i = 0; i < sections; ++i) {
    const size_t at = kSections + 40 * static_cast<size_t>(i);
    image.replace(at, std::char_traits<char>::length(names[i]), names[i]);
    Put32(image, at + 8, static_cast<std::uint32_t>(bodies[i].size()));
    Put32(image, at + 12, static_cast<std::uint32_t>(i + 1) * kSectionAlign);
    Put32(image, at + 16, static_cast<std::uint32_t>(bodies[i].size()));
    // Taken before the body is appended, so it is where the body starts: 0x400 for .text, 0x600
    // for .rsrc.
    Put32(image, at + 20, static_cast<std::uint32_t>(image.size()));
    image += bodies[i];
  }
  return image + overlay;
}

struct ReadBack {
  PeLayout layout;
  ResourceTable table;
};

// The file's layout and resources, each resource's bytes read into memory.
inline std::optional<ReadBack> ReadImage(const String& file) {
  const std::string bytes = ReadWholeFile(file);
  std::optional<PeLayout> layout = PeLayout::Parse(bytes.substr(0, kHeaders), bytes.size());
  if (!layout) return std::nullopt;
  const ImageOffsets offsets = [&](std::uint32_t rva, std::uint32_t size) { return layout->FileOffset(rva, size); };
  const ImageReader read = [&](std::uint32_t rva, std::uint32_t size) -> std::optional<std::string> {
    const auto at = layout->FileOffset(rva, size);
    // An address range with no place in the file reads as nothing rather than as wrong bytes.
    if (!at) return std::nullopt;
    return bytes.substr(*at, size);
  };
  std::optional<ResourceTable> table = ReadResourceTable(layout->ResourceRva(), read, offsets, file);
  if (!table) return std::nullopt;
  // Offset counts from the start of the file here, not from the section.
  for (auto& [key, data] : *table) data.Bytes = bytes.substr(data.Offset, data.Size);
  return ReadBack{std::move(*layout), std::move(*table)};
}

}  // namespace zi::test::pe
