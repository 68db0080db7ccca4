// ResourceTable.h — the resources of a PE image, read from its resource directory and laid out anew.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/core/Text.h"
#include "common/core/zip/ArchiveOutput.h"

namespace zi {

// A type or name: a string when Text is set, a number otherwise.
struct ResourceName {
  String Text;
  std::uint16_t Id = 0;

  static ResourceName Number(std::uint16_t id) { return {{}, id}; }
  bool IsText() const { return !Text.empty(); }
  // The directory order: strings first, by code unit; then numbers, ascending.
  bool operator<(const ResourceName& other) const;
  bool operator==(const ResourceName& other) const { return Text == other.Text && Id == other.Id; }
};

struct ResourceKey {
  ResourceName Type;
  ResourceName Name;
  std::uint16_t Language = 0;
  bool operator<(const ResourceKey& other) const;
};

// Writes a resource's bytes into the image as it is written; returns how many it wrote.
using ResourceProducer = std::function<std::uint64_t(zip::ArchiveOutput& out)>;

// A resource's bytes: held in memory, a range of a file copied when the image is written, or
// written by a producer then, its size known only once it has run. At most one resource of a
// table has a producer; it goes last in the section, on a page boundary.
struct ResourceData {
  std::uint32_t CodePage = 0;
  std::uint64_t Size = 0;
  std::string Bytes;
  const String* File = nullptr;
  std::uint64_t Offset = 0;
  ResourceProducer Produce;
  // The produced resource's digest record (BundleDigest.h), its bytes filled in once the image is written.
  bool Digest = false;
};

using ResourceTable = std::map<ResourceKey, ResourceData>;

// Reads size bytes at an RVA of the image; none when the image does not hold them.
using ImageReader = std::function<std::optional<std::string>(std::uint32_t rva, std::uint32_t size)>;
// The file offset of an RVA range; none when no section holds it.
using ImageOffsets = std::function<std::optional<std::uint64_t>(std::uint32_t rva, std::uint32_t size)>;

// The table under the resource directory at rootRva, each resource's bytes left
// as a range of imageFile; none when the directory is damaged.
std::optional<ResourceTable> ReadResourceTable(std::uint32_t rootRva, const ImageReader& read,
                                               const ImageOffsets& offsets, const String& imageFile);

// A resource section: the directory bytes, then each resource's bytes at its offset, in order.
struct ResourceSectionImage {
  std::string Directory;
  std::vector<std::pair<std::uint64_t, const ResourceData*>> Placed;  // section offset, bytes
  std::uint64_t Size = 0;
};

ResourceSectionImage LayOutResources(const ResourceTable& table, std::uint32_t sectionRva);

}  // namespace zi
