// FolderEntries.h — the files and folders below a folder, as archive entries, and their data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/core/Text.h"
#include "rarwrite/archive/FileTime.h"

namespace zi::rarwrite {

struct SourceEntry {
  std::string name;  // UTF-8, '/' between folders, relative to the packed folder
  std::filesystem::path path;
  bool folder = false;
  std::uint64_t size = 0;
  FileTime mtime;
  std::uint32_t attributes = 0;  // Windows attributes
};

// Everything below folder, each folder before what it holds, names in byte order within a folder. Throws
// FileError naming the item that cannot be read, and for a link, which is never followed.
std::vector<SourceEntry> FolderEntries(const String& folder);

// The file's bytes; throws FileError when it cannot be read whole.
std::vector<std::uint8_t> ReadEntryData(const SourceEntry& entry);

}  // namespace zi::rarwrite
