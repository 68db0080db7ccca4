// HeaderFields.cpp — names in both encodings, 64-bit values split in halves, hashes and times.
#include "unrar/api/HeaderFields.h"

#include <algorithm>
#include <cstring>

#include "common/core/AnsiCodePage.h"
#include "common/core/ArchiveTimes.h"
#include "common/core/WideText.h"
#include "unrar/extract/SafePath.h"

namespace zi::unrar {
namespace {

template <std::size_t N>
void CopyAnsi(StringView text, char (&buffer)[N]) {
  const std::string ansi = ToAnsi(text);
  const std::size_t n = std::min(ansi.size(), N - 1);
  std::memcpy(buffer, ansi.data(), n);
  buffer[n] = '\0';
}

unsigned int Low(std::uint64_t v) { return static_cast<unsigned int>(v & 0xFFFFFFFFu); }
unsigned int High(std::uint64_t v) { return static_cast<unsigned int>(v >> 32); }

HashType HashOf(const Entry& e) {
  if (e.blake2) return HashType::Blake2;
  return e.crc32 ? HashType::Crc32 : HashType::None;
}

}  // namespace

void FillHeader(RARHeaderDataEx& h, const Entry& e, const String& volumeName) {
  const String name = WithPlatformSeparators(e.name);
  CopyAnsi(volumeName, h.ArcName);
  CopyToWideBuffer(volumeName, h.ArcNameW, std::size(h.ArcNameW));
  CopyToWideBuffer(volumeName, h.ArcNameEx, h.ArcNameExSize);
  CopyAnsi(name, h.FileName);
  CopyToWideBuffer(name, h.FileNameW, std::size(h.FileNameW));
  CopyToWideBuffer(name, h.FileNameEx, h.FileNameExSize);

  h.Flags = e.flags;
  h.PackSize = Low(e.packSize);
  h.PackSizeHigh = High(e.packSize);
  h.UnpSize = Low(e.unpSize);
  h.UnpSizeHigh = High(e.unpSize);
  h.HostOS = e.hostOs;
  h.FileCRC = e.crc32.value_or(0);
  h.FileTime = e.dosTime != 0 ? e.dosTime : FileTimeToDosTime(e.mtime.ticks);
  h.UnpVer = e.unpVer;
  h.Method = e.method;
  h.FileAttr = e.attributes;
  h.CmtSize = 0;
  h.CmtState = 0;
  h.DictSize = e.dictionaryKb;
  h.HashType = static_cast<unsigned int>(HashOf(e));
  std::memset(h.Hash, 0, sizeof h.Hash);
  if (e.blake2) std::memcpy(h.Hash, e.blake2->data(), sizeof h.Hash);
  h.RedirType = static_cast<unsigned int>(e.redirType);
  CopyToWideBuffer(WithPlatformSeparators(e.redirTarget), h.RedirName, h.RedirNameSize);
  h.DirTarget = e.redirToFolder ? 1 : 0;
  h.MtimeLow = Low(e.mtime.ticks);
  h.MtimeHigh = High(e.mtime.ticks);
  h.CtimeLow = Low(e.ctime.ticks);
  h.CtimeHigh = High(e.ctime.ticks);
  h.AtimeLow = Low(e.atime.ticks);
  h.AtimeHigh = High(e.atime.ticks);
}

}  // namespace zi::unrar
