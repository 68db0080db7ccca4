// PeExecutableResources.cpp — read the headers and the resource directory, then write the image anew beside it.
#include "builder/core/pe/PeExecutableResources.h"

#include <algorithm>
#include <vector>

#include "builder/core/IconFile.h"
#include "builder/core/pe/PeChecksum.h"
#include "builder/core/pe/PeLayout.h"
#include "builder/core/pe/VersionResource.h"
#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "common/core/LittleEndian.h"

namespace zi {
namespace {

constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtRcData = 10;
constexpr std::int32_t kChunk = 1 << 20;

// The updated image is written under this name beside the old one, then takes its name.
String ScratchFor(const String& exeFile) { return exeFile + u".resources"; }

std::string ReadAt(FileStream& file, std::uint64_t offset, std::uint32_t size) {
  std::string bytes(size, '\0');
  file.Seek(static_cast<std::int64_t>(offset));
  if (file.Read(bytes.data(), static_cast<std::int32_t>(size)) != static_cast<std::int32_t>(size)) {
    throw FileError(u"The file " + Quoted(file.FileName()) + u" ends early.");
  }
  return bytes;
}

class ImageWriter {
 public:
  explicit ImageWriter(const String& file) : out_(file, OpenMode::CreateNew), buffer_(kChunk) {}

  void Write(const std::string& bytes) { Put(bytes.data(), bytes.size()); }

  void PadTo(std::uint64_t position) {
    const std::uint64_t here = static_cast<std::uint64_t>(out_.Position());
    if (position > here) Write(std::string(position - here, '\0'));
  }

  void Copy(FileStream& from, std::uint64_t offset, std::uint64_t size) {
    from.Seek(static_cast<std::int64_t>(offset));
    while (size > 0) {
      const std::int32_t want = static_cast<std::int32_t>(std::min<std::uint64_t>(size, kChunk));
      if (from.Read(buffer_.data(), want) != want) {
        throw FileError(u"The file " + Quoted(from.FileName()) + u" ends early.");
      }
      Put(buffer_.data(), static_cast<std::size_t>(want));
      size -= static_cast<std::uint64_t>(want);
    }
  }

  // Once every byte is written (the checksum field as zero): the checksum into its field.
  void StoreChecksum(std::size_t field) {
    std::string value(4, '\0');
    Put32(value, 0, checksum_.Value());
    out_.Seek(static_cast<std::int64_t>(field));
    out_.Write(value.data(), 4);
  }

 private:
  void Put(const char* data, std::size_t size) {
    out_.Write(data, static_cast<std::int32_t>(size));
    checksum_.Add(data, size);
  }

  FileStream out_;
  std::vector<char> buffer_;
  PeChecksum checksum_;
};

class ImageUpdate {
 public:
  ImageUpdate(const String& exeFile, FileStream& image) : exe_(exeFile), image_(image) {}

  bool Run(const ResourceEdit& edit) {
    const std::optional<PeLayout> layout = ReadPeLayout(image_);
    if (!layout) return false;
    size_ = static_cast<std::uint64_t>(image_.Size());
    std::optional<ResourceTable> table = ReadTable(*layout);
    const std::optional<ResourcePlacement> placement = layout->PlaceResources();
    if (!table || !placement) return false;
    edit(*table);
    const ResourceSectionImage section = LayOutResources(*table, placement->VirtualAddress);
    if (placement->VirtualAddress + section.Size > UINT32_MAX) return false;
    WriteImage(*layout, *placement, section);
    return true;
  }

 private:
  std::optional<ResourceTable> ReadTable(const PeLayout& layout) {
    if (layout.ResourceRva() == 0) return ResourceTable{};
    const ImageOffsets offsets = [&](std::uint32_t rva, std::uint32_t size) { return layout.FileOffset(rva, size); };
    const ImageReader read = [&](std::uint32_t rva, std::uint32_t size) -> std::optional<std::string> {
      const std::optional<std::uint64_t> at = layout.FileOffset(rva, size);
      if (!at || *at + size > size_) return std::nullopt;
      return ReadAt(image_, *at, size);
    };
    return ReadResourceTable(layout.ResourceRva(), read, offsets, exe_);
  }

  void WriteImage(const PeLayout& layout, const ResourcePlacement& placement, const ResourceSectionImage& section) {
    ImageWriter out(ScratchFor(exe_));
    const std::string headers = layout.HeadersWith(placement, static_cast<std::uint32_t>(section.Size));
    out.Write(headers);
    out.Copy(image_, headers.size(),
             placement.KeptBytes - std::min<std::uint64_t>(placement.KeptBytes, headers.size()));
    out.PadTo(placement.RawPointer);
    out.Write(section.Directory);
    for (const auto& [offset, data] : section.Placed) {
      out.PadTo(placement.RawPointer + offset);
      if (!data->File) {
        out.Write(data->Bytes);
      } else if (*data->File == exe_) {
        out.Copy(image_, data->Offset, data->Size);
      } else {
        FileStream source(*data->File, OpenMode::Read);
        out.Copy(source, data->Offset, data->Size);
      }
    }
    out.PadTo(placement.RawPointer + AlignUp(section.Size, layout.FileAlignment()));
    out.StoreChecksum(layout.CheckSumOffset());
  }

  const String& exe_;
  FileStream& image_;
  std::uint64_t size_ = 0;
};

}  // namespace

bool PeExecutableResources::Update(const String& exeFile, const ResourceEdit& edit) {
  const String scratch = ScratchFor(exeFile);
  RemoveFileQuietly(scratch);
  try {
    bool written = false;
    {
      FileStream image(exeFile, OpenMode::Read);
      written = ImageUpdate(exeFile, image).Run(edit);
    }
    if (written) ReplaceFile(scratch, exeFile);
    return written;
  } catch (const FileError&) {
    RemoveFileQuietly(scratch);
    return false;
  }
}

bool PeExecutableResources::AddSupportResource(const String& exeFile, const String& dataFile, const String& name) {
  ResourceData data;
  try {
    data.Size = static_cast<std::uint64_t>(FileStream(dataFile, OpenMode::Read).Size());
  } catch (const FileError&) {
    return false;
  }
  data.File = &dataFile;
  return Set(exeFile,
             {ResourceName::Number(kRtRcData), {name, 0}, static_cast<std::uint16_t>(kSupportResourceLanguage)},
             std::move(data));
}

bool PeExecutableResources::ReplaceExeIcon(const String& iconFile, const String& exeFile) {
  std::optional<std::string> image;
  try {
    FileStream file(iconFile, OpenMode::Read);
    image = ReadFirstIconImage(file);
  } catch (const FileError&) {
    return false;
  }
  if (!image) return false;
  ResourceData data;
  data.Size = image->size();
  data.Bytes = std::move(*image);
  return Set(exeFile,
             {ResourceName::Number(kRtIcon), ResourceName::Number(static_cast<std::uint16_t>(kReplacedIconId)),
              static_cast<std::uint16_t>(kReplacedIconLanguage)},
             std::move(data));
}

// The runtime's own version information goes, whatever its language, so that only the stamp's is found.
bool PeExecutableResources::StampVersion(const String& exeFile, const VersionStamp& stamp) {
  ResourceData data;
  data.Bytes = VersionResourceBytes(stamp);
  data.Size = data.Bytes.size();
  return Update(exeFile, [&data](ResourceTable& table) {
    std::erase_if(table, [](const auto& entry) { return entry.first.Type == ResourceName::Number(kRtVersion); });
    table[{ResourceName::Number(kRtVersion), ResourceName::Number(kVersionResourceId), kVersionLanguage}] =
        std::move(data);
  });
}

bool PeExecutableResources::Set(const String& exeFile, const ResourceKey& key, ResourceData data) {
  return Update(exeFile, [&](ResourceTable& table) { table[key] = std::move(data); });
}

}  // namespace zi
