// EntryProcessor.cpp — folders, links and data entries; checksums decide success.
#include "unrar/extract/EntryProcessor.h"

#include <algorithm>

#include "common/core/FolderPath.h"
#include "common/core/SystemFile.h"
#include "unrar/archive/EntryData.h"
#include "unrar/base/InputFile.h"
#include "unrar/crypto/DecryptingInput.h"
#include "unrar/extract/EntrySink.h"
#include "unrar/extract/EntryStamp.h"
#include "unrar/extract/OutputFile.h"
#include "unrar/extract/SafePath.h"

namespace zi::unrar {
namespace {

constexpr std::size_t kCopyChunk = 1 << 20;
constexpr std::uint32_t kMethodStored = 0;

// Where an entry goes; nothing when its stored name would leave the destination.
std::optional<Placement> PlacementFor(const Entry& entry, const ProcessTarget& target) {
  if (!target.destName.empty()) return Placement{WithoutDeviceName(target.destName), {}, {}, true};
  const std::optional<String> relative = SafeRelativePath(entry.name);
  if (!relative) return std::nullopt;
  return Placement{JoinPath(target.destPath, *relative), target.destPath, *relative, false};
}

bool IsFileReference(RedirType type) { return type == RedirType::HardLink || type == RedirType::FileCopy; }

// The bytes of a file extracted earlier, as the unpacked data of a reference entry.
RarStatus CopyFile(const String& source, EntrySink& sink) {
  const std::unique_ptr<ByteSource> input = OpenInputFile(source);
  if (!input) return RarStatus::EReference;
  std::vector<std::uint8_t> buffer(kCopyChunk);
  for (std::uint64_t offset = 0;;) {
    const auto n = input->ReadAt(offset, buffer.data(), buffer.size());
    if (!n) return RarStatus::ERead;
    if (*n == 0) return sink.Commit();
    if (!sink.Write(buffer.data(), *n)) return sink.Failure();
    offset += *n;
  }
}

// Without a checksum, data that ends cleanly before the declared size is
// accepted, as the maker's extractor does; more than declared never is. The
// checksums of encrypted data may be stored as MACs, which the cipher computes.
bool ChecksumsMatch(const Entry& last, EntrySink& sink, const EntryCipher* cipher) {
  const bool hasChecksum = last.crc32 || last.blake2;
  if (last.unpSizeKnown && sink.Count() != last.unpSize && (hasChecksum || sink.Count() > last.unpSize)) return false;
  if (last.crc32 && (cipher ? cipher->StoredCrc32(sink.Crc()) : sink.Crc()) != *last.crc32) return false;
  if (last.blake2 && (cipher ? cipher->StoredBlake2(sink.Blake2()) : sink.Blake2()) != *last.blake2) return false;
  return true;
}

// Encrypted data is padded to whole blocks: stored data stops at its size.
std::uint64_t PlainSize(const Entry& entry) {
  return entry.decoder.method == kMethodStored && entry.unpSizeKnown ? entry.unpSize : UINT64_MAX;
}

// A file gets its stored times and attributes once it is complete: writing changes its times.
RarStatus Stamped(RarStatus status, const String& path, const Entry& entry) {
  if (status == RarStatus::Success) RestoreStamp(path, StampOf(entry));
  return status;
}

}  // namespace

RarStatus EntryProcessor::Process(const Entry& entry, const ProcessTarget& target) {
  if (entry.IsDirectory()) return ProcessFolder(entry, target);
  std::unique_ptr<EntryCipher> cipher;
  if (entry.IsEncrypted()) {
    if (const RarStatus opened = EntryCipher::Open(keys_, entry.encryption, cipher); opened != RarStatus::Success) {
      return opened;
    }
  }
  if (entry.redirType != RedirType::None) return ProcessLink(entry, target);
  return ProcessData(entry, target, cipher.get());
}

RarStatus EntryProcessor::ProcessFolder(const Entry& entry, const ProcessTarget& target) {
  if (!target.extract) return RarStatus::Success;
  const std::optional<Placement> place = PlacementFor(entry, target);
  if (!place || !MakeFolders(*place, true)) return RarStatus::ECreate;
  folders_.emplace_back(place->path, StampOf(entry));
  return RarStatus::Success;
}

void EntryProcessor::FinishFolders() {
  for (const auto& [path, stamp] : folders_) RestoreStamp(path, stamp);
  folders_.clear();
}

bool EntryProcessor::MakeFolders(const Placement& place, bool withLast) {
  if (!place.named) return destination_.Make(place.destination, place.relative, withLast);
  if (withLast) return CreateFolderPath(place.path);
  const String parent = ParentFolder(place.path);
  return parent.empty() || CreateFolderPath(parent);
}

std::function<bool()> EntryProcessor::FolderMaker(const Placement& place) {
  return [this, place] { return MakeFolders(place, false); };
}

// Links are never made. A hard link or file copy names an entry extracted before
// it; its bytes are copied from there, so the file exists as the archive intends.
// Its name is renamed as that entry's was, and read only as a plain file below the
// destination, never through a link.
RarStatus EntryProcessor::ProcessLink(const Entry& entry, const ProcessTarget& target) {
  if (!target.extract || !IsFileReference(entry.redirType)) return RarStatus::Success;
  const std::optional<Placement> place = PlacementFor(entry, target);
  if (!place) return RarStatus::ECreate;
  const std::optional<String> source = SafeRelativePath(entry.redirTarget);
  if (!source || JoinPath(target.destPath, *source) == place->path) return RarStatus::EReference;
  if (!destination_.IsPlainFile(target.destPath, *source)) return RarStatus::EReference;
  EntrySink sink(events_, place->path, FolderMaker(*place), false);
  return Stamped(CopyFile(JoinPath(target.destPath, *source), sink), place->path, entry);
}

RarStatus EntryProcessor::ProcessData(const Entry& entry, const ProcessTarget& target, EntryCipher* cipher) {
  std::optional<Placement> place;
  if (target.extract) {
    place = PlacementFor(entry, target);
    if (!place) return RarStatus::ECreate;
  }
  EntryData data(reader_, entry);
  std::optional<DecryptingInput> decrypted;
  if (cipher) {
    decrypted.emplace(data, cipher->Decryptor(), PlainSize(entry), std::min<std::uint64_t>(kCopyChunk, entry.packSize));
  }
  PackedInput& input = decrypted ? static_cast<PackedInput&>(*decrypted) : data;
  EntrySink sink(events_, place ? place->path : String{}, place ? FolderMaker(*place) : nullptr,
                 entry.blake2.has_value());
  switch (decoders_.Decode(entry.decoder, input, sink)) {
    case DecodeResult::Unsupported:
      return RarStatus::UnknownFormat;
    case DecodeResult::NoMemory:
      return RarStatus::NoMemory;
    case DecodeResult::LargeDict:
      return RarStatus::LargeDict;
    case DecodeResult::DataError:
      if (data.Failure() != RarStatus::Success) return data.Failure();
      if (sink.Failure() != RarStatus::Success) return sink.Failure();
      return RarStatus::BadData;
    case DecodeResult::Ok:
      break;
  }
  if (!ChecksumsMatch(data.CurrentPart(), sink, cipher)) return RarStatus::BadData;
  return place ? Stamped(sink.Commit(), place->path, entry) : sink.Commit();
}

}  // namespace zi::unrar
