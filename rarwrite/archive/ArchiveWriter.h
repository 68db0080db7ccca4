// ArchiveWriter.h — a RAR 5 archive of the given entries, stored or compressed, solid or not.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "rarwrite/archive/FolderEntries.h"
#include "rarwrite/encode/CompressionLevel.h"

namespace zi::rarwrite {

struct ArchiveOptions {
  unsigned level = kDefaultLevel;                 // 0 stores; 1 to 5 compress, each searching harder
  bool solid = false;                             // every file's data goes on from the file before
  std::uint64_t dictionary = kDefaultDictionary;  // a power of two, 128 KB to 4 GB
  unsigned threads = 1;                           // files packed at once, when not solid
};

// One thread for each processor.
unsigned DefaultThreads();

class ArchiveSink {
 public:
  virtual ~ArchiveSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

using EntryDataReader = std::function<std::vector<std::uint8_t>(const SourceEntry&)>;

// Writes the archive to sink, reading each file's data through read. Throws what read throws.
void WriteRar5Archive(std::span<const SourceEntry> entries, const ArchiveOptions& options, const EntryDataReader& read,
                      ArchiveSink& sink);

}  // namespace zi::rarwrite
