// PeExecutableResources.cpp — read the headers and the resource directory, then write the image anew beside it.
#include "builder/core/pe/PeExecutableResources.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "builder/core/IconFile.h"
#include "builder/core/pe/PeChecksum.h"
#include "builder/core/pe/PeLayout.h"
#include "builder/core/pe/VersionResource.h"
#include "common/core/Crc32.h"
#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "common/core/LittleEndian.h"
#include "common/core/ZipFolder.h"
#include "common/core/project/BundleDigest.h"
#include "common/core/project/BundleLayout.h"

namespace zi {
namespace {

// A stored file's data starts on a 64 KiB boundary of the image: Linux then copies it into
// page-cache blocks of 64 KiB, not of one page (200 MB in 36 ms instead of 48 to 57 ms on ext4).
// It is a page boundary too, which the installer's in-place reads want.
constexpr std::uint64_t kStoredDataAlignment = 64 << 10;

constexpr std::uint16_t kRtIcon = 3;
constexpr std::size_t kChunk = 1 << 20;
// Every bundle entry carries 1980-01-01 00:00, the earliest time a ZIP entry can hold, so that
// the same files give the same bytes.
constexpr zip::DosDateTime kBundleTime{0, (0 << 9) | (1 << 5) | 1};

// An image updated in place is written under this name beside the old one, then takes its name.
String ScratchFor(const String& exeFile) { return exeFile + u".resources"; }

std::string ReadAt(FileStream& file, std::uint64_t offset, std::uint32_t size) {
  std::string bytes(size, '\0');
  file.Seek(static_cast<std::int64_t>(offset));
  if (file.Read(bytes.data(), static_cast<std::int32_t>(size)) != static_cast<std::int32_t>(size)) {
    throw FileError(u"The file " + Quoted(file.FileName()) + u" ends early.");
  }
  return bytes;
}

// The new image's bytes with their checksum. Bytes already written can be replaced or cut off:
// their part of the sum is taken back.
class ImageWriter {
 public:
  explicit ImageWriter(const String& file) : name_(file), out_(std::in_place, file, OpenMode::CreateNew) {}

  std::uint64_t End() const { return end_; }

  void Write(std::string_view bytes) {
    out_->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    checksum_.Add(bytes.data(), bytes.size());
    Advance(bytes.size());
  }

  void PadTo(std::uint64_t position) {
    if (position > end_) Write(std::string(position - end_, '\0'));
  }

  // Appends a range of a file, summed as it is copied (where the system copies a large range,
  // by another thread beside the copy), each block of it shown to observe as well.
  void Copy(const String& file, FileRange range, const zip::ByteSink& observe = {}) {
    PeChecksum part(end_);
    zip::CopyObserved(*out_, file, range, [&](std::string_view block) {
      if (observe) observe(block);
      part.Add(block.data(), block.size());
    });
    checksum_.Merge(part);
    checksum_.SetEnd(end_ + range.Size);
    Advance(range.Size);
  }

  // Appends a whole file and leaves it out of the checksum until AddSum or SumWritten.
  void CopyUnsummed(const String& file, std::uint64_t size) {
    FileStream source(file, FileRange{0, size});
    out_->CopyFrom(source, size);
    checksum_.SetEnd(end_ + size);
    Advance(size);
  }

  // The word sum of bytes written at `at`, taken apart as if they lay at offset 0.
  void AddSum(std::uint64_t at, const PeChecksum& words) { checksum_.MergeAt(at, words); }

  // Reads back bytes written at `at` and adds them to the checksum, each block shown to observe.
  void SumWritten(std::uint64_t at, std::uint64_t size, const zip::ByteSink& observe) {
    ReadBack(at, size, [&](std::uint64_t offset, std::string_view block) {
      checksum_.AddAt(offset, block.data(), block.size());
      observe(block);
    });
  }

  void Rewrite(std::uint64_t at, std::string_view was, std::string_view now) {
    checksum_.RemoveAt(at, was.data(), was.size());
    checksum_.AddAt(at, now.data(), now.size());
    out_->Seek(static_cast<std::int64_t>(at));
    out_->Write(now.data(), static_cast<std::int32_t>(now.size()));
    out_->Seek(static_cast<std::int64_t>(end_));
  }

  // The SHA-256 of bytes written at `at`, read back once they are final.
  Sha256Digest HashWritten(FileRange range) { return Sha256OfRange(name_, range); }

  // Rare (a large file whose deflated form came out larger is stored instead): the bytes cut
  // off are read back to take them out of the sum.
  void CutTo(std::uint64_t length) {
    ReadBack(length, end_ - length, [&](std::uint64_t offset, std::string_view block) {
      checksum_.RemoveAt(offset, block.data(), block.size());
    });
    out_->Seek(static_cast<std::int64_t>(length));
    end_ = length;
    checksum_.SetEnd(length);
  }

  // Once every byte is written (the checksum field as zero): the checksum into its field, and
  // the file cut to its length when a cut left more behind.
  void Finish(std::size_t checksumField) {
    std::string value(4, '\0');
    Put32(value, 0, checksum_.Value());
    out_->Seek(static_cast<std::int64_t>(checksumField));
    out_->Write(value.data(), 4);
    out_.reset();
    if (furthest_ > end_) {
      std::error_code error;
      std::filesystem::resize_file(std::filesystem::path(name_), end_, error);
      if (error) throw FileError(u"Cannot write file " + Quoted(name_) + u". " + FromUtf8(error.message()));
    }
  }

 private:
  void ReadBack(std::uint64_t at, std::uint64_t size,
                const std::function<void(std::uint64_t offset, std::string_view block)>& take) {
    ReadBlocks(name_, FileRange{at, size}, kChunk, [&](std::string_view block) {
      take(at, block);
      at += block.size();
    });
  }

  void Advance(std::uint64_t size) {
    end_ += size;
    furthest_ = std::max(furthest_, end_);
  }

  String name_;
  std::optional<FileStream> out_;
  PeChecksum checksum_;
  std::uint64_t end_ = 0;
  std::uint64_t furthest_ = 0;
};

// A produced resource's view of the image: positions count from the resource's first byte. A
// file whose sums were taken ahead is only copied.
class ResourceOutput : public zip::ArchiveOutput {
 public:
  ResourceOutput(ImageWriter& image, std::uint64_t start, SumsAhead& sums)
      : image_(image), start_(start), sums_(sums) {}
  void Write(std::string_view bytes) override { image_.Write(bytes); }
  // A file being summed ahead is copied at once, its sums taken after; should it have changed
  // meanwhile, the bytes copied are read back and summed.
  std::uint32_t CopyFile(const String& sourceFile, std::uint64_t size) override {
    Crc32 crc;
    const auto sumCrc = [&crc](std::string_view block) { crc.Update(block); };
    if (!sums_.Covers(sourceFile, size)) {
      image_.Copy(sourceFile, {0, size}, sumCrc);
      return crc.Value();
    }
    const std::uint64_t at = image_.End();
    image_.CopyUnsummed(sourceFile, size);
    if (const std::optional<FileSums> sums = sums_.Take(sourceFile, size)) {
      image_.AddSum(at, sums->Words);
      return sums->Crc;
    }
    image_.SumWritten(at, size, sumCrc);
    return crc.Value();
  }
  void Rewrite(std::uint64_t at, std::string_view was, std::string_view now) override {
    image_.Rewrite(start_ + at, was, now);
  }
  void CutTo(std::uint64_t length) override { image_.CutTo(start_ + length); }
  std::uint64_t Origin() const override { return start_; }

 private:
  ImageWriter& image_;
  std::uint64_t start_;
  SumsAhead& sums_;
};

class ImageUpdate {
 public:
  ImageUpdate(const String& exeFile, FileStream& image, SumsAhead& sums) : exe_(exeFile), image_(image), sums_(sums) {}

  bool Run(const ResourceEdit& edit, const String& outputFile) {
    const std::optional<PeLayout> layout = ReadPeLayout(image_);
    if (!layout) return false;
    size_ = static_cast<std::uint64_t>(image_.Size());
    std::optional<ResourceTable> table = ReadTable(*layout);
    const std::optional<ResourcePlacement> placement = layout->PlaceResources();
    if (!table || !placement) return false;
    edit(*table);
    return WriteImage(*layout, *placement, *table, outputFile);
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

  static bool Fits(const ResourcePlacement& placement, const ResourceSectionImage& section) {
    return placement.VirtualAddress + section.Size <= UINT32_MAX;
  }

  // A produced resource's size is known only once it is written: the headers and the directory
  // go first as if it were empty and take their final values after it.
  bool WriteImage(const PeLayout& layout, const ResourcePlacement& placement, ResourceTable& table,
                  const String& outputFile) {
    ResourceSectionImage section = LayOutResources(table, placement.VirtualAddress);
    if (!Fits(placement, section)) return false;
    ImageWriter out(outputFile);
    const std::string headers = layout.HeadersWith(placement, static_cast<std::uint32_t>(section.Size));
    out.Write(headers);
    const std::uint64_t kept = placement.KeptBytes - std::min<std::uint64_t>(placement.KeptBytes, headers.size());
    if (kept > 0) out.Copy(exe_, {headers.size(), kept});
    out.PadTo(placement.RawPointer);
    out.Write(section.Directory);
    ResourceData* produced = nullptr;
    for (auto& [key, data] : table) {
      if (data.Produce) produced = &data;
    }
    std::optional<std::uint64_t> digestAt;
    std::uint64_t producedAt = 0;
    for (const auto& [offset, data] : section.Placed) {
      out.PadTo(placement.RawPointer + offset);
      if (data->Digest) digestAt = out.End();
      if (data == produced) {
        producedAt = out.End();
        ResourceOutput resource(out, producedAt, sums_);
        produced->Size = produced->Produce(resource);
      } else if (!data->File) {
        out.Write(data->Bytes);
      } else if (data->Size > 0) {
        out.Copy(*data->File, {data->Offset, data->Size});
      }
    }
    if (produced) {
      const ResourceSectionImage final = LayOutResources(table, placement.VirtualAddress);
      if (!Fits(placement, final)) return false;
      out.Rewrite(placement.RawPointer, section.Directory, final.Directory);
      out.Rewrite(0, headers, layout.HeadersWith(placement, static_cast<std::uint32_t>(final.Size)));
      section.Size = final.Size;
    }
    out.PadTo(placement.RawPointer + AlignUp(section.Size, layout.FileAlignment()));
    if (produced && digestAt) WriteDigest(out, *digestAt, {producedAt, produced->Size});
    out.Finish(layout.CheckSumOffset());
    return true;
  }

  // The image is complete but for its checksum: the record of its length and of the bundle's bytes.
  static void WriteDigest(ImageWriter& out, std::uint64_t at, FileRange bundle) {
    const BundleDigest digest{out.End(), bundle, out.HashWritten(bundle)};
    out.Rewrite(at, std::string(kDigestRecordSize, '\0'), DigestRecordBytes(digest));
  }

  const String& exe_;
  FileStream& image_;
  SumsAhead& sums_;
  std::uint64_t size_ = 0;
};

}  // namespace

bool PeExecutableResources::Update(const String& exeFile, const String& outputFile, const ResourceEdit& edit) {
  RemoveFileQuietly(outputFile);
  try {
    FileStream image(exeFile, OpenMode::Read);
    if (ImageUpdate(exeFile, image, sums_).Run(edit, outputFile)) return true;
  } catch (const FileError&) {
    RemoveFileQuietly(outputFile);
    throw;
  }
  RemoveFileQuietly(outputFile);
  return false;
}

bool PeExecutableResources::Rewrite(const String& exeFile, const String& outputFile, const ResourceEdit& edit) {
  if (outputFile != exeFile) return Update(exeFile, outputFile, edit);
  const String scratch = ScratchFor(exeFile);
  if (!Update(exeFile, scratch, edit)) return false;
  ReplaceFile(scratch, exeFile);
  return true;
}

bool PeExecutableResources::UpdateInPlace(const String& exeFile, const ResourceEdit& edit) {
  try {
    return Rewrite(exeFile, exeFile, edit);
  } catch (const FileError&) {
    return false;
  }
}

bool PeExecutableResources::AddSupportBundle(const String& exeFile, const String& bundleFolder, const String& name,
                                             const String& outputFile) {
  ResourceData data;
  data.Produce = [&bundleFolder](zip::ArchiveOutput& out) {
    ZipFolderOptions options;
    options.fixedTime = kBundleTime;
    options.storedAlignment = kStoredDataAlignment;
    return WriteFolderArchive(out, bundleFolder, options);
  };
  // A placeholder of the record's size, laid out before the bundle, which always goes last.
  ResourceData digest;
  digest.Bytes = std::string(kDigestRecordSize, '\0');
  digest.Size = kDigestRecordSize;
  digest.Digest = true;
  const ResourceKey key{ResourceName::Number(kBundleResourceType), {name, 0}, kBundleResourceLanguage};
  const ResourceKey digestKey{
      ResourceName::Number(kBundleResourceType), {kBundleDigestResourceName, 0}, kBundleResourceLanguage};
  return Rewrite(exeFile, outputFile, [&](ResourceTable& table) {
    table[key] = std::move(data);
    table[digestKey] = std::move(digest);
  });
}

bool PeExecutableResources::AddSupportResource(const String& exeFile, const String& dataFile, const String& name) {
  ResourceData data;
  try {
    data.Size = static_cast<std::uint64_t>(FileStream(dataFile, OpenMode::Read).Size());
  } catch (const FileError&) {
    return false;
  }
  data.File = &dataFile;
  return Set(exeFile, {ResourceName::Number(kBundleResourceType), {name, 0}, kBundleResourceLanguage}, std::move(data));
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
  return UpdateInPlace(exeFile, [&data](ResourceTable& table) {
    std::erase_if(table, [](const auto& entry) { return entry.first.Type == ResourceName::Number(kRtVersion); });
    table[{ResourceName::Number(kRtVersion), ResourceName::Number(kVersionResourceId), kVersionLanguage}] =
        std::move(data);
  });
}

bool PeExecutableResources::Set(const String& exeFile, const ResourceKey& key, ResourceData data) {
  return UpdateInPlace(exeFile, [&](ResourceTable& table) { table[key] = std::move(data); });
}

}  // namespace zi
