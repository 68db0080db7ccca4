// ArchiveWriter.cpp — headers after the data is packed, since they carry its packed size and checksum.
//
// A non-solid file is stored when packing does not make it smaller, and is packed on its own, so that several
// are packed at once on as many threads. A solid run is one stream on one thread; its files are always packed:
// the next file's matches may reach into each, and only packed data builds the decoder's window.
#include "rarwrite/archive/ArchiveWriter.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <future>
#include <optional>
#include <thread>

#include "common/core/Crc32.h"
#include "rarwrite/archive/Rar5HeaderWriter.h"
#include "rarwrite/encode/Rar5Encoder.h"
#include "unrar/format/Rar5Layout.h"

namespace zi::rarwrite {
namespace {

using unrar::rar5::kMinDictionary;

// The dictionary the data needs: no larger than the data, so that readers reserve no more than it.
std::uint64_t DictionaryFor(std::uint64_t wanted, std::uint64_t dataBytes) {
  return std::clamp(std::bit_ceil(std::max(dataBytes, kMinDictionary)), kMinDictionary, std::bit_ceil(wanted));
}

unsigned PowerOf(std::uint64_t dictionary) {
  return static_cast<unsigned>(std::countr_zero(dictionary) - std::countr_zero(kMinDictionary));
}

FileHeaderFields FieldsOf(const SourceEntry& e, std::span<const std::uint8_t> data) {
  FileHeaderFields f;
  f.name = e.name;
  f.folder = e.folder;
  f.unpackedSize = data.size();
  f.attributes = e.attributes;
  f.mtime = e.mtime;
  f.crc32 = Crc32::Of(data.data(), data.size());
  return f;
}

std::string Stored(FileHeaderFields f, std::span<const std::uint8_t> data) {
  f.packedSize = data.size();
  return Rar5FileHeader(f) + std::string(data.begin(), data.end());
}

// A file, or a folder, apart from every other: header and data.
std::string PackAlone(const SourceEntry& e, std::span<const std::uint8_t> data, const ArchiveOptions& options) {
  FileHeaderFields f = FieldsOf(e, data);
  if (e.folder || data.empty() || options.level == kStoreLevel) return Stored(f, data);
  const std::uint64_t dictionary = DictionaryFor(options.dictionary, data.size());
  Rar5Encoder encoder(kLevels[options.level], dictionary, data.size());
  std::string packed = encoder.Encode(data, false);
  if (packed.size() >= data.size()) return Stored(f, data);
  f.method = options.level;
  f.dictionaryPower = PowerOf(dictionary);
  f.packedSize = packed.size();
  return Rar5FileHeader(f) + packed;
}

std::uint64_t TotalBytes(std::span<const SourceEntry> entries) {
  std::uint64_t total = 0;
  for (const SourceEntry& e : entries) total += e.size;
  return total;
}

class SolidPacker {
 public:
  SolidPacker(std::span<const SourceEntry> entries, const ArchiveOptions& options)
      : level_(options.level),
        dictionary_(DictionaryFor(options.dictionary, TotalBytes(entries))),
        encoder_(kLevels[options.level], dictionary_, TotalBytes(entries)) {}

  std::string Entry(const SourceEntry& e, std::span<const std::uint8_t> data) {
    FileHeaderFields f = FieldsOf(e, data);
    if (e.folder) return Stored(f, data);
    // bsdtar (libarchive 3.6) was seen to lose a solid stream's data after a stored empty file and a folder:
    // inside the stream, empty files are solid entries without data.
    if (data.empty() && !packedAny_) return Stored(f, data);
    f.method = level_;
    f.dictionaryPower = PowerOf(dictionary_);
    f.solid = packedAny_;
    const std::string packed = data.empty() ? std::string() : encoder_.Encode(data, packedAny_);
    packedAny_ = packedAny_ || !data.empty();
    f.packedSize = packed.size();
    return Rar5FileHeader(f) + packed;
  }

 private:
  unsigned level_;
  std::uint64_t dictionary_;
  Rar5Encoder encoder_;
  bool packedAny_ = false;
};

std::vector<std::uint8_t> DataOf(const SourceEntry& e, const EntryDataReader& read) {
  return e.folder ? std::vector<std::uint8_t>() : read(e);
}

// Entries packed on worker threads, written in their order; a few wait packed per thread at most.
void WriteIndependent(std::span<const SourceEntry> entries, const ArchiveOptions& options, const EntryDataReader& read,
                      ArchiveSink& sink) {
  const std::size_t inFlight = 2 * std::max(1u, options.threads);
  std::deque<std::future<std::string>> pending;
  for (const SourceEntry& e : entries) {
    if (pending.size() == inFlight) {
      sink.Write(pending.front().get());
      pending.pop_front();
    }
    pending.push_back(
        std::async(std::launch::async, [&e, &options, &read] { return PackAlone(e, DataOf(e, read), options); }));
  }
  for (auto& p : pending) sink.Write(p.get());
}

}  // namespace

unsigned DefaultThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void WriteRar5Archive(std::span<const SourceEntry> entries, const ArchiveOptions& options, const EntryDataReader& read,
                      ArchiveSink& sink) {
  const bool solid = options.solid && options.level != kStoreLevel;
  sink.Write(Rar5ArchiveStart(solid));
  if (solid) {
    SolidPacker packer(entries, options);
    for (const SourceEntry& e : entries) sink.Write(packer.Entry(e, DataOf(e, read)));
  } else if (options.threads > 1 && options.level != kStoreLevel) {
    WriteIndependent(entries, options, read, sink);
  } else {
    for (const SourceEntry& e : entries) sink.Write(PackAlone(e, DataOf(e, read), options));
  }
  sink.Write(Rar5EndHeader());
}

}  // namespace zi::rarwrite
