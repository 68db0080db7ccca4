// PeLayout.cpp — PE32 and PE32+ headers, little-endian, every offset checked against the bytes read.
#include "builder/core/pe/PeLayout.h"

#include <algorithm>

#include "common/core/FileError.h"
#include "common/core/LittleEndian.h"

namespace zi {
namespace {

constexpr size_t kDosHeaderSize = 0x40;
constexpr size_t kNewHeaderField = 0x3C;
constexpr size_t kCoffHeaderSize = 20;
constexpr size_t kSectionHeaderSize = 40;
constexpr std::uint32_t kLargestHeaders = 1u << 20;
constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
constexpr std::uint32_t kResourceSectionFlags = 0x40000040;  // initialised data, readable

// Offsets inside the optional header that both PE32 and PE32+ share.
constexpr size_t kSectionAlignmentField = 32;
constexpr size_t kFileAlignmentField = 36;
constexpr size_t kSizeOfImageField = 56;
constexpr size_t kSizeOfHeadersField = 60;
constexpr size_t kCheckSumField = 64;
constexpr std::uint32_t kFirstRead = 4096;

// The optional header's offset, when the start holds the DOS and COFF headers of a PE image.
std::optional<size_t> OptionalHeaderAt(const std::string& bytes) {
  if (bytes.size() < kDosHeaderSize || bytes.compare(0, 2, "MZ") != 0) return std::nullopt;
  const size_t pe = Get32(bytes, kNewHeaderField);
  if (pe + 4 + kCoffHeaderSize + kSizeOfHeadersField + 4 > bytes.size()) return std::nullopt;
  if (bytes.compare(pe, 4, std::string("PE\0\0", 4)) != 0) return std::nullopt;
  return pe + 4 + kCoffHeaderSize;
}

std::string ReadAt(FileStream& file, std::uint32_t size) {
  std::string bytes(size, '\0');
  file.Seek(0);
  if (file.Read(bytes.data(), static_cast<std::int32_t>(size)) != static_cast<std::int32_t>(size)) {
    throw FileError(u"The file " + Quoted(file.FileName()) + u" ends early.");
  }
  return bytes;
}

}  // namespace

// The first read nearly always holds every header; a second read only when it does not.
std::optional<PeLayout> ReadPeLayout(FileStream& image) {
  const std::uint64_t size = static_cast<std::uint64_t>(image.Size());
  std::string headers = ReadAt(image, static_cast<std::uint32_t>(std::min<std::uint64_t>(size, kFirstRead)));
  const std::uint32_t headerSize = PeLayout::HeaderSize(headers);
  if (headerSize == 0 || headerSize > size) return std::nullopt;
  if (headerSize > headers.size()) {
    headers = ReadAt(image, headerSize);
  } else {
    headers.resize(headerSize);
  }
  return PeLayout::Parse(std::move(headers), size);
}

std::uint64_t AlignUp(std::uint64_t value, std::uint32_t alignment) {
  return alignment == 0 ? value : (value + alignment - 1) / alignment * alignment;
}

std::uint32_t PeLayout::HeaderSize(const std::string& start) {
  const std::optional<size_t> optional = OptionalHeaderAt(start);
  if (!optional) return 0;
  const std::uint32_t size = Get32(start, *optional + kSizeOfHeadersField);
  return size <= kLargestHeaders ? size : 0;
}

std::optional<PeLayout> PeLayout::Parse(std::string headers, std::uint64_t fileSize) {
  const std::optional<size_t> optional = OptionalHeaderAt(headers);
  if (!optional) return std::nullopt;
  PeLayout layout;
  layout.coffHeader_ = *optional - kCoffHeaderSize;
  layout.optionalHeader_ = *optional;
  const std::uint16_t magic = static_cast<std::uint16_t>(Get16(headers, *optional));
  if (magic != kPe32 && magic != kPe32Plus) return std::nullopt;
  const size_t countField = *optional + (magic == kPe32Plus ? 108 : 92);
  layout.directories_ = countField + 4;
  const size_t optionalSize = Get16(headers, layout.coffHeader_ + 16);
  const size_t sectionCount = Get16(headers, layout.coffHeader_ + 2);
  layout.sectionTable_ = *optional + optionalSize;
  if (layout.directories_ > layout.sectionTable_ ||
      layout.sectionTable_ + sectionCount * kSectionHeaderSize > headers.size()) {
    return std::nullopt;
  }
  layout.directoryCount_ = Get32(headers, countField);
  if (layout.directoryCount_ <= kResourceDirectory ||
      layout.DirectoryOffset(static_cast<int>(layout.directoryCount_)) > layout.sectionTable_) {
    return std::nullopt;
  }
  layout.sectionAlignment_ = Get32(headers, *optional + kSectionAlignmentField);
  layout.fileAlignment_ = Get32(headers, *optional + kFileAlignmentField);
  for (size_t i = 0; i < sectionCount; ++i) {
    const size_t at = layout.sectionTable_ + i * kSectionHeaderSize;
    const std::string name = headers.substr(at, 8);
    layout.sections_.push_back({Get32(headers, at + 8), Get32(headers, at + 12), Get32(headers, at + 16),
                                Get32(headers, at + 20), name.substr(0, name.find('\0'))});
  }
  layout.headers_ = std::move(headers);
  layout.fileSize_ = fileSize;
  // A signature at the end of the file (its directory entry holds a file offset) no longer holds
  // once the image changes: the image ends where it starts.
  if (layout.directoryCount_ > kSecurityDirectory) {
    const auto [offset, size] = layout.Directory(kSecurityDirectory);
    if (size != 0 && offset <= fileSize && AlignUp(std::uint64_t{offset} + size, 8) >= fileSize) {
      layout.fileSize_ = offset;
    }
  }
  return layout;
}

std::pair<std::uint32_t, std::uint32_t> PeLayout::Directory(int index) const {
  return {Get32(headers_, DirectoryOffset(index)), Get32(headers_, DirectoryOffset(index) + 4)};
}

std::size_t PeLayout::CheckSumOffset() const { return optionalHeader_ + kCheckSumField; }

bool PeLayout::HasSignature() const {
  return directoryCount_ > kSecurityDirectory && Directory(kSecurityDirectory).second != 0;
}

std::optional<std::size_t> PeLayout::CertificateEntryOffset() const {
  if (directoryCount_ <= kSecurityDirectory) return std::nullopt;
  return DirectoryOffset(kSecurityDirectory);
}

std::optional<FileRange> PeLayout::CertificateTable() const {
  if (!HasSignature()) return std::nullopt;
  const auto [offset, size] = Directory(kSecurityDirectory);
  return FileRange{offset, size};
}

std::optional<std::string> PeLayout::SectionAt(std::uint64_t offset) const {
  for (const PeSection& s : sections_) {
    if (offset >= s.RawPointer && offset - s.RawPointer < s.RawSize) return s.Name;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> PeLayout::FileOffset(std::uint32_t rva, std::uint32_t size) const {
  for (const PeSection& s : sections_) {
    if (rva >= s.VirtualAddress && std::uint64_t{rva} - s.VirtualAddress + size <= s.RawSize) {
      return std::uint64_t{s.RawPointer} + (rva - s.VirtualAddress);
    }
  }
  return std::nullopt;
}

std::optional<size_t> PeLayout::ResourceSection() const {
  const std::uint32_t rva = ResourceRva();
  for (size_t i = 0; i < sections_.size(); ++i) {
    const PeSection& s = sections_[i];
    if (rva >= s.VirtualAddress && rva - s.VirtualAddress < std::max(s.VirtualSize, s.RawSize)) return i;
  }
  return std::nullopt;
}

std::optional<ResourcePlacement> PeLayout::PlaceResources() const {
  std::uint64_t imageEnd = 0;
  std::uint32_t firstRaw = static_cast<std::uint32_t>(headers_.size());
  for (const PeSection& s : sections_) {
    imageEnd = std::max<std::uint64_t>(imageEnd, std::uint64_t{s.VirtualAddress} + std::max(s.VirtualSize, s.RawSize));
    if (s.RawPointer != 0) firstRaw = std::min(firstRaw, s.RawPointer);
  }
  const std::optional<size_t> current = ResourceSection();
  if (current) {
    const PeSection& s = sections_[*current];
    const bool lastInImage = std::uint64_t{s.VirtualAddress} + std::max(s.VirtualSize, s.RawSize) == imageEnd;
    const bool lastInFile = s.RawPointer != 0 && std::uint64_t{s.RawPointer} + s.RawSize >= fileSize_;
    // Moved on to a page boundary in the file, like an added section.
    const std::uint64_t raw = AlignUp(s.RawPointer, std::max(fileAlignment_, kPageSize));
    if (lastInImage && lastInFile && raw <= UINT32_MAX)
      return ResourcePlacement{s.VirtualAddress, static_cast<std::uint32_t>(raw), s.RawPointer, *current, false};
  }
  const size_t slot = sections_.size();
  if (sectionTable_ + (slot + 1) * kSectionHeaderSize > firstRaw) return std::nullopt;
  const std::uint64_t address = AlignUp(imageEnd, sectionAlignment_);
  // On a page boundary in the file as in memory, so that a loader maps the section's pages
  // from the file as they are touched instead of reading the whole bundle at start.
  const std::uint64_t end = AlignUp(fileSize_, std::max(fileAlignment_, kPageSize));
  if (address > UINT32_MAX || end > UINT32_MAX) return std::nullopt;
  return ResourcePlacement{static_cast<std::uint32_t>(address), static_cast<std::uint32_t>(end), fileSize_, slot, true};
}

std::string PeLayout::HeadersWith(const ResourcePlacement& placement, std::uint32_t sectionSize) const {
  std::string headers = headers_;
  const size_t at = sectionTable_ + placement.HeaderSlot * kSectionHeaderSize;
  std::fill_n(headers.begin() + static_cast<std::ptrdiff_t>(at), kSectionHeaderSize, '\0');
  headers.replace(at, 5, ".rsrc");
  Put32(headers, at + 8, sectionSize);
  Put32(headers, at + 12, placement.VirtualAddress);
  Put32(headers, at + 16, static_cast<std::uint32_t>(AlignUp(sectionSize, fileAlignment_)));
  Put32(headers, at + 20, placement.RawPointer);
  Put32(headers, at + 36, kResourceSectionFlags);
  if (placement.Appended) Put16(headers, coffHeader_ + 2, static_cast<std::uint32_t>(sections_.size() + 1));
  const std::uint64_t imageSize = AlignUp(std::uint64_t{placement.VirtualAddress} + sectionSize, sectionAlignment_);
  Put32(headers, optionalHeader_ + kSizeOfImageField, static_cast<std::uint32_t>(imageSize));
  // The old checksum and any signature no longer match the file.
  Put32(headers, optionalHeader_ + kCheckSumField, 0);
  Put32(headers, DirectoryOffset(kResourceDirectory), placement.VirtualAddress);
  Put32(headers, DirectoryOffset(kResourceDirectory) + 4, sectionSize);
  if (directoryCount_ > kSecurityDirectory) {
    Put32(headers, DirectoryOffset(kSecurityDirectory), 0);
    Put32(headers, DirectoryOffset(kSecurityDirectory) + 4, 0);
  }
  return headers;
}

}  // namespace zi
