// ZipExtract.cpp — checking every entry's path, then writing folders and files below the destination.
#include "common/core/ZipExtract.h"

#include <vector>

#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "common/core/FolderPath.h"
#include "common/core/zip/DosTime.h"
#include "common/core/zip/EntryPath.h"
#include "common/core/zip/ZipError.h"
#include "common/core/zip/ZipReader.h"

namespace zi {
namespace {

struct Target {
  const zip::ZipEntry* entry;
  String path;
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

std::vector<Target> Targets(const zip::ZipReader& reader, const String& zipFile, const String& destination) {
  std::vector<Target> targets;
  for (const zip::ZipEntry& entry : reader.Entries()) {
    const std::optional<StringList> levels = zip::EntryPathLevels(entry.name);
    if (!levels) {
      throw zip::ArchiveError(zipFile, u"holds the entry \"" + entry.name +
                                           u"\", whose name could place it outside the destination folder");
    }
    String path = destination;
    for (const String& level : *levels) {
      if (!path.empty() && path.back() != kPathSeparator && path.back() != u'/') path += kPathSeparator;
      path += level;
    }
    targets.push_back({&entry, std::move(path)});
  }
  return targets;
}

void MakeFolder(const String& folder) {
  if (!CreateFolderPath(folder)) throw FileError(u"Cannot create folder " + Quoted(folder) + u". " + SystemErrorText());
}

void WriteFile(zip::ZipReader& reader, const Target& target) {
  MakeFolder(ParentFolder(target.path));
  const String& name = target.path;
  PartialFile partial(name);
  {
    FileStream out(name, OpenMode::Create);
    reader.ReadData(*target.entry, [&out](std::string_view block) {
      out.Write(block.data(), static_cast<std::int32_t>(block.size()));
    });
  }
  partial.Complete();
  FileStamp stamp;
  stamp.modified = zip::FromDosDateTime({target.entry->dosTime, target.entry->dosDate});
  RestoreStamp(name, stamp);
}

void ExtractAll(zip::ZipReader& reader, const String& zipFile, const String& destinationFolder) {
  const std::vector<Target> targets = Targets(reader, zipFile, destinationFolder);
  MakeFolder(destinationFolder);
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

std::string ReadZipEntry(const String& file, FileRange range, StringView name, std::uint64_t largest) {
  zip::ZipReader reader(file, range);
  for (const zip::ZipEntry& entry : reader.Entries()) {
    if (entry.name != name) continue;
    if (entry.uncompressedSize > largest)
      throw zip::ArchiveError(file, u"holds " + entry.name + u", larger than expected");
    std::string data;
    reader.ReadData(entry, [&data](std::string_view block) { data.append(block); });
    return data;
  }
  throw zip::ArchiveError(file, u"holds no " + String(name));
}

}  // namespace zi
