// ArchiveSession.cpp — the call sequence of the interface over the reader and the entry processor.
#include "unrar/api/ArchiveSession.h"

#include <array>
#include <cstring>

#include "common/core/AnsiCodePage.h"
#include "common/core/WideText.h"
#include "unrar/api/HeaderFields.h"
#include "unrar/base/InputFile.h"

namespace zi::unrar {
namespace {

constexpr std::size_t kPasswordBufferSize = 128;
constexpr std::size_t kVolumeNameBufferSize = 2048;
constexpr int kAnswerGoOn = 1;

UnRarLParam AsParam(const void* p) { return reinterpret_cast<UnRarLParam>(p); }

}  // namespace

ArchiveSession::ArchiveSession(unsigned int openMode, UNRARCALLBACK callback, UnRarLParam userData)
    : mode_(openMode),
      callback_(callback),
      userData_(userData),
      keys_(*this),
      reader_(*this, keys_),
      processor_(reader_, decoders_, keys_, *this) {}

void ArchiveSession::SetCallback(UNRARCALLBACK callback, UnRarLParam userData) {
  callback_ = callback;
  userData_ = userData;
}

void ArchiveSession::SetPassword(const char* password) {
  keys_.SetPassword(Password::FromAnsiBuffer(password, password ? std::strlen(password) : 0));
}

int ArchiveSession::Call(unsigned int message, UnRarLParam p1, UnRarLParam p2) const {
  return callback_ ? callback_(message, userData_, p1, p2) : 0;
}

RarStatus ArchiveSession::Open(const String& name) {
  std::unique_ptr<ByteSource> source = OpenInputFile(name);
  if (!source) return RarStatus::EOpen;
  return reader_.Open(name, std::move(source));
}

std::optional<CommentText> ArchiveSession::ReadComment(std::size_t maxBytes) {
  if (!reader_.Comment()) return std::nullopt;
  return ReadArchiveComment(reader_.Volume(), *reader_.Comment(), maxBytes);
}

RarStatus ArchiveSession::ReadHeader(RARHeaderDataEx& header) {
  if (current_ && mode_ == RAR_OM_EXTRACT) Skip(*current_);
  current_.reset();
  Entry entry;
  const RarStatus status = reader_.NextEntry(entry, mode_ == RAR_OM_LIST_INCSPLIT);
  if (status != RarStatus::Success) return status;
  FillHeader(header, entry, reader_.VolumeName());
  current_ = std::move(entry);
  return RarStatus::Success;
}

RarStatus ArchiveSession::ProcessFile(int operation, const String& destPath, const String& destName) {
  if (!current_) return RarStatus::Unknown;
  const Entry entry = std::move(*current_);
  current_.reset();
  // In the list modes every operation only moves on.
  if (mode_ != RAR_OM_EXTRACT) return RarStatus::Success;
  if (operation == RAR_SKIP) return Skip(entry);
  if (operation != RAR_TEST && operation != RAR_EXTRACT) return RarStatus::Unknown;
  return processor_.Process(entry, {operation == RAR_EXTRACT, destPath, destName});
}

// The entries of a solid archive build on the data of those before them, so a
// skipped one is decoded all the same, unseen by the caller; whether it decoded
// shows in the entries after it.
RarStatus ArchiveSession::Skip(const Entry& entry) {
  if (!(reader_.ArchiveFlags() & kArchiveSolid)) return RarStatus::Success;
  quiet_ = true;
  processor_.Process(entry, {false, String{}, String{}});
  quiet_ = false;
  return RarStatus::Success;
}

bool ArchiveSession::ProcessData(const std::uint8_t* data, std::size_t size) {
  if (quiet_) return true;
  return Call(UCM_PROCESSDATA, AsParam(data), static_cast<UnRarLParam>(size)) != -1;
}

// Also while a solid archive's entry is skipped: the entries after it need its data.
std::optional<Password> ArchiveSession::AskPassword() {
  std::optional<Password> password;
  std::array<wchar_t, kPasswordBufferSize> wide{};
  const int answer = Call(UCM_NEEDPASSWORDW, AsParam(wide.data()), static_cast<UnRarLParam>(wide.size()));
  if (answer == kAnswerGoOn) password = Password::FromWideBuffer(wide.data(), wide.size());
  Wipe(wide.data(), sizeof wide);
  if (answer != 0) return password;
  std::array<char, kPasswordBufferSize> narrow{};
  if (Call(UCM_NEEDPASSWORD, AsParam(narrow.data()), static_cast<UnRarLParam>(narrow.size())) == kAnswerGoOn) {
    password = Password::FromAnsiBuffer(narrow.data(), narrow.size());
  }
  Wipe(narrow.data(), sizeof narrow);
  return password;
}

int ArchiveSession::AskAboutVolume(String& name, unsigned int mode) const {
  std::array<wchar_t, kVolumeNameBufferSize> wide{};
  CopyToWideBuffer(name, wide.data(), wide.size());
  const int answer = Call(UCM_CHANGEVOLUMEW, AsParam(wide.data()), mode);
  if (answer != 0) {
    name = FromWide(wide.data());
    return answer;
  }
  std::array<char, kVolumeNameBufferSize> narrow{};
  const std::string ansi = ToAnsi(name);
  std::memcpy(narrow.data(), ansi.data(), std::min(ansi.size(), narrow.size() - 1));
  const int narrowAnswer = Call(UCM_CHANGEVOLUME, AsParam(narrow.data()), mode);
  if (narrowAnswer != 0) name = FromAnsi(narrow.data());
  return narrowAnswer;
}

std::unique_ptr<ByteSource> ArchiveSession::OpenVolume(String& name) {
  if (std::unique_ptr<ByteSource> found = OpenInputFile(name)) {
    String notified = name;
    return AskAboutVolume(notified, RAR_VOL_NOTIFY) == -1 ? nullptr : std::move(found);
  }
  if (AskAboutVolume(name, RAR_VOL_ASK) != kAnswerGoOn) return nullptr;
  return OpenInputFile(name);
}

}  // namespace zi::unrar
