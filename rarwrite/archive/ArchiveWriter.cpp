// ArchiveWriter.cpp — headers after the data is packed, since they carry its packed size and checksum.
//
// A non-solid file is stored when packing does not make it smaller. A solid file is always packed: the next
// file's matches may reach into it, and only packed data builds the decoder's window.
#include "rarwrite/archive/ArchiveWriter.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>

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

std::uint64_t SolidBytes(std::span<const SourceEntry> entries) {
  std::uint64_t total = 0;
  for (const SourceEntry& e : entries) total += e.size;
  return total;
}

class Packer {
 public:
  Packer(std::span<const SourceEntry> entries, const ArchiveOptions& options) : options_(options) {
    if (options.solid && options.level != kStoreLevel) {
      dictionary_ = DictionaryFor(options.dictionary, SolidBytes(entries));
      encoder_.emplace(kLevels[options.level], dictionary_, SolidBytes(entries));
    }
  }

  std::string Entry(const SourceEntry& e, std::span<const std::uint8_t> data) {
    FileHeaderFields f;
    f.name = e.name;
    f.folder = e.folder;
    f.unpackedSize = data.size();
    f.attributes = e.attributes;
    f.mtime = e.mtime;
    f.crc32 = Crc32::Of(data.data(), data.size());
    std::string packed;
    if (!e.folder && !data.empty() && options_.level != kStoreLevel) {
      const bool solid = options_.solid && packedAny_;
      std::string candidate = Encode(data, solid);
      if (options_.solid || candidate.size() < data.size()) {
        f.method = options_.level;
        f.dictionaryPower = PowerOf(EntryDictionary(data.size()));
        f.solid = solid;
        packedAny_ = true;
        packed = std::move(candidate);
      }
    }
    // bsdtar (libarchive 3.6) was seen to lose a solid stream's data after a stored empty file and a folder:
    // inside the stream, empty files are solid entries without data.
    if (!e.folder && data.empty() && options_.solid && packedAny_) {
      f.method = options_.level;
      f.dictionaryPower = PowerOf(dictionary_);
      f.solid = true;
    }
    if (f.method == 0) packed.assign(data.begin(), data.end());
    f.packedSize = packed.size();
    return Rar5FileHeader(f) + packed;
  }

 private:
  std::uint64_t EntryDictionary(std::uint64_t size) const {
    return options_.solid ? dictionary_ : DictionaryFor(options_.dictionary, size);
  }

  std::string Encode(std::span<const std::uint8_t> data, bool solid) {
    if (options_.solid) return encoder_->Encode(data, solid);
    Rar5Encoder single(kLevels[options_.level], EntryDictionary(data.size()), data.size());
    return single.Encode(data, false);
  }

  ArchiveOptions options_;
  std::uint64_t dictionary_ = 0;
  std::optional<Rar5Encoder> encoder_;
  bool packedAny_ = false;
};

}  // namespace

void WriteRar5Archive(std::span<const SourceEntry> entries, const ArchiveOptions& options, const EntryDataReader& read,
                      ArchiveSink& sink) {
  sink.Write(Rar5ArchiveStart(options.solid && options.level != kStoreLevel));
  Packer packer(entries, options);
  for (const SourceEntry& e : entries) {
    const std::vector<std::uint8_t> data = e.folder ? std::vector<std::uint8_t>() : read(e);
    sink.Write(packer.Entry(e, data));
  }
  sink.Write(Rar5EndHeader());
}

}  // namespace zi::rarwrite
