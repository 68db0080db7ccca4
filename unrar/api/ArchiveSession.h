// ArchiveSession.h — one open archive behind an interface handle: mode, callback, current header.
#pragma once

#include <optional>

#include "common/core/UnRarInterface.h"
#include "unrar/archive/ArchiveComment.h"
#include "unrar/archive/ArchiveReader.h"
#include "unrar/crypto/KeyRing.h"
#include "unrar/decode/DecoderFactory.h"
#include "unrar/extract/EntryProcessor.h"

namespace zi::unrar {

class ArchiveSession : private VolumeProvider, private PasswordSource, private CallerEvents {
 public:
  ArchiveSession(unsigned int openMode, UNRARCALLBACK callback, UnRarLParam userData);

  RarStatus Open(const String& name);
  std::uint32_t ArchiveFlags() const { return reader_.ArchiveFlags(); }
  // The archive comment, at most maxBytes of it unpacked; nothing when there is none.
  // Only right after Open, while the first volume is the one open.
  std::optional<CommentText> ReadComment(std::size_t maxBytes);
  void SetCallback(UNRARCALLBACK callback, UnRarLParam userData);
  // The password for encrypted data from now on, in the ANSI code page; null or empty: none.
  void SetPassword(const char* password);

  // The next header; a header not yet processed is skipped first.
  RarStatus ReadHeader(RARHeaderDataEx& header);
  // Exactly one call after each header: skip, test or extract it.
  RarStatus ProcessFile(int operation, const String& destPath, const String& destName);
  // The caller is done: the folders extracted get their times and attributes.
  void Close() { processor_.FinishFolders(); }

 private:
  std::unique_ptr<ByteSource> OpenVolume(String& name) override;
  RarStatus Skip(const Entry& entry);
  bool ProcessData(const std::uint8_t* data, std::size_t size) override;
  // Sends the wide message, then the 8-bit one when the wide one went unanswered.
  std::optional<Password> AskPassword() override;
  int Call(unsigned int message, UnRarLParam p1, UnRarLParam p2) const;
  // Sends the wide message, then the 8-bit one when the wide one went unanswered.
  int AskAboutVolume(String& name, unsigned int mode) const;

  unsigned int mode_;
  UNRARCALLBACK callback_;
  UnRarLParam userData_;
  KeyRing keys_;
  ArchiveReader reader_;
  DecoderFactory decoders_;
  EntryProcessor processor_;
  std::optional<Entry> current_;
  bool quiet_ = false;  // skipping: the caller hears of no data
};

}  // namespace zi::unrar
