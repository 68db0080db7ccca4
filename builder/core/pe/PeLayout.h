// PeLayout.h — the header fields of a PE image that placing a resource section needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/core/FileStream.h"

namespace zi {

inline constexpr std::uint32_t kPageSize = 4096;

struct PeSection {
  std::uint32_t VirtualSize = 0;
  std::uint32_t VirtualAddress = 0;
  std::uint32_t RawSize = 0;
  std::uint32_t RawPointer = 0;
  std::string Name;  // up to 8 bytes, as the section table spells it
};

// Where the resource section goes: over the old one when nothing follows it,
// otherwise as a new section after everything else; either way from a page boundary
// in the file, so that a loader maps its pages as they are touched.
struct ResourcePlacement {
  std::uint32_t VirtualAddress = 0;
  std::uint32_t RawPointer = 0;
  std::uint64_t KeptBytes = 0;  // bytes of the old file copied before the section
  size_t HeaderSlot = 0;        // index of the section header that describes it
  bool Appended = false;
};

class PeLayout {
 public:
  // The headers (the first SizeOfHeaders bytes) of a file of fileSize bytes;
  // none when they are not those of a PE image.
  static std::optional<PeLayout> Parse(std::string headers, std::uint64_t fileSize);
  // The bytes to read so that Parse sees every header; 0 when the start is not a PE image.
  static std::uint32_t HeaderSize(const std::string& start);

  std::uint32_t ResourceRva() const { return Directory(kResourceDirectory).first; }
  // The file offset of an RVA range's bytes; none when no section holds all of them.
  std::optional<std::uint64_t> FileOffset(std::uint32_t rva, std::uint32_t size) const;
  // None when no section header slot is free for a new section.
  std::optional<ResourcePlacement> PlaceResources() const;
  // The headers with the resource section of sectionSize bytes at placement.
  std::string HeadersWith(const ResourcePlacement& placement, std::uint32_t sectionSize) const;

  std::uint32_t FileAlignment() const { return fileAlignment_; }
  // Where the image checksum lies in the file.
  std::size_t CheckSumOffset() const;
  // True when the image names an Authenticode signature.
  bool HasSignature() const;
  // Where the certificate table's directory entry (8 bytes) lies in the file; none without one.
  std::optional<std::size_t> CertificateEntryOffset() const;
  // The certificate table's file offset and size; none when the image names none.
  std::optional<FileRange> CertificateTable() const;
  // The name of the section whose raw data holds the file offset; none outside every section.
  std::optional<std::string> SectionAt(std::uint64_t offset) const;
  // The headers as read (SizeOfHeaders bytes).
  const std::string& Headers() const { return headers_; }

 private:
  static constexpr int kResourceDirectory = 2;
  static constexpr int kSecurityDirectory = 4;

  std::pair<std::uint32_t, std::uint32_t> Directory(int index) const;
  size_t DirectoryOffset(int index) const { return directories_ + 8 * static_cast<size_t>(index); }
  std::optional<size_t> ResourceSection() const;

  std::string headers_;
  std::uint64_t fileSize_ = 0;
  size_t coffHeader_ = 0;
  size_t optionalHeader_ = 0;
  size_t directories_ = 0;
  std::uint32_t directoryCount_ = 0;
  size_t sectionTable_ = 0;
  std::uint32_t sectionAlignment_ = 0;
  std::uint32_t fileAlignment_ = 0;
  std::vector<PeSection> sections_;
};

// The layout of the image open in the stream; none when it is not a PE image.
// Throws FileError when the file cannot be read.
std::optional<PeLayout> ReadPeLayout(FileStream& image);

std::uint64_t AlignUp(std::uint64_t value, std::uint32_t alignment);

}  // namespace zi
