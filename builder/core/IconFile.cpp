// IconFile.cpp — reading the icon directory (6 bytes) and its first entry (16 bytes), little-endian.
#include "builder/core/IconFile.h"

#include <cstdint>

#include "common/core/LittleEndian.h"

namespace zi {
namespace {

// Locates the first image of an icon file from its leading 22 bytes and returns the image's bytes
// unchanged. FirstImagePlace does the checking for a yes-or-no test, a cut from a file held in
// memory, and a stream read that loads just the header and the image. The offset and size come
// from the file itself, so they are held against its length before an image is cut or read.
constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
static_assert(kIconFileStart == kDirectorySize + kEntrySize);
constexpr size_t kEntrySizeField = kDirectorySize + 8;
constexpr size_t kEntryOffsetField = kDirectorySize + 12;

struct ImagePlace {
  std::uint64_t offset;
  std::uint64_t size;
};

// Where the first image lies, from the directory and its first entry at the start of the file.
std::optional<ImagePlace> FirstImagePlace(const std::string& start, std::uint64_t fileSize) {
  if (start.size() < kDirectorySize + kEntrySize) return std::nullopt;
  // The reserved word must be 0, the type 1 for an icon (2 would be a cursor), and the directory
  // must list at least one image.
  const bool isIcon = Get16(start, 0) == 0 && Get16(start, 2) == 1 && Get16(start, 4) >= 1;
  if (!isIcon) return std::nullopt;
  const ImagePlace place{Get32(start, kEntryOffsetField), Get32(start, kEntrySizeField)};
  // Both 32-bit fields are summed in 64 bits, so offset 0xFFFFFFFF with size 2 stays past the
  // file's end instead of wrapping to 1.
  if (place.size == 0 || place.offset + place.size > fileSize) return std::nullopt;
  return place;
}

}  // namespace

bool HoldsAnIcon(const std::string& start, std::uint64_t fileSize) {
  return FirstImagePlace(start, fileSize).has_value();
}

std::optional<std::string> FirstIconImage(const std::string& iconFile) {
  const std::optional<ImagePlace> place = FirstImagePlace(iconFile, iconFile.size());
  if (!place) return std::nullopt;
  return iconFile.substr(place->offset, place->size);
}

std::optional<std::string> ReadFirstIconImage(FileStream& iconFile) {
  std::string start(kIconFileStart, '\0');
  // Shrinking to what was read lets FirstImagePlace refuse a file shorter than 22 bytes.
  start.resize(static_cast<std::size_t>(iconFile.Read(start.data(), static_cast<std::int32_t>(start.size()))));
  const std::optional<ImagePlace> place = FirstImagePlace(start, static_cast<std::uint64_t>(iconFile.Size()));
  if (!place || place->size > INT32_MAX) return std::nullopt;  // no installer holds such an icon
  std::string image(place->size, '\0');
  iconFile.Seek(static_cast<std::int64_t>(place->offset));
  image.resize(static_cast<std::size_t>(iconFile.Read(image.data(), static_cast<std::int32_t>(image.size()))));
  if (image.size() != place->size) return std::nullopt;
  return image;
}

}  // namespace zi
