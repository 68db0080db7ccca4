// ZipExtract.cpp — checking every entry's path, then writing folders and files below the destination.
#include "common/core/ZipExtract.h"

#include <filesystem>
#include <vector>

#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "common/core/zip/DosTime.h"
#include "common/core/zip/EntryPath.h"
#include "common/core/zip/ZipError.h"
#include "common/core/zip/ZipReader.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

struct Target {
  const zip::ZipEntry* entry;
  fs::path path;
};

// Removes a file being written unless it was completed.
class PartialFile {
 public:
  explicit PartialFile(String name) : name_(std::move(name)) {}
  ~PartialFile() {
    if (!complete_) RemoveFileQuietly(name_);
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;
  void Complete() { complete_ = true; }

 private:
  String name_;
  bool complete_ = false;
};

std::vector<Target> Targets(const zip::ZipReader& reader, const String& zipFile, const fs::path& destination) {
  std::vector<Target> targets;
  for (const zip::ZipEntry& entry : reader.Entries()) {
    const std::optional<StringList> levels = zip::EntryPathLevels(entry.name);
    if (!levels) {
      throw zip::ArchiveError(zipFile, u"holds the entry \"" + entry.name +
                                           u"\", whose name could place it outside the destination folder");
    }
    fs::path path = destination;
    for (const String& level : *levels) path /= fs::path(level);
    targets.push_back({&entry, std::move(path)});
  }
  return targets;
}

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw FileError(u"Cannot create folder \"" + folder.u16string() + u"\". " + FromUtf8(error.message()));
}

void WriteFile(zip::ZipReader& reader, const Target& target) {
  MakeFolder(target.path.parent_path());
  const String name = target.path.u16string();
  PartialFile partial(name);
  {
    FileStream out(name, OpenMode::Create);
    reader.ReadData(*target.entry, [&out](std::string_view block) {
      out.Write(block.data(), static_cast<std::int32_t>(block.size()));
    });
  }
  partial.Complete();
  std::error_code ignored;
  fs::last_write_time(target.path, zip::FromDosDateTime({target.entry->dosTime, target.entry->dosDate}), ignored);
}

void ExtractAll(zip::ZipReader& reader, const String& zipFile, const String& destinationFolder) {
  const fs::path destination(destinationFolder);
  const std::vector<Target> targets = Targets(reader, zipFile, destination);
  MakeFolder(destination);
  for (const Target& target : targets) {
    if (target.entry->IsFolder()) {
      MakeFolder(target.path);
    } else {
      WriteFile(reader, target);
    }
  }
}

}  // namespace

void ExtractZip(const String& zipFile, const String& destinationFolder) {
  zip::ZipReader reader(zipFile);
  ExtractAll(reader, zipFile, destinationFolder);
}

void ExtractZip(const String& file, FileRange range, const String& destinationFolder) {
  zip::ZipReader reader(file, range);
  ExtractAll(reader, file, destinationFolder);
}

}  // namespace zi
