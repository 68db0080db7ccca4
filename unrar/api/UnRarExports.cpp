// UnRarExports.cpp — the exported functions: argument checks, string conversion, no exception escapes.
#include <memory>
#include <new>

#include "common/core/AnsiCodePage.h"
#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"
#include "unrar/api/ArchiveSession.h"
#include "unrar/api/CommentFields.h"

using zi::String;
using zi::unrar::ArchiveSession;
using zi::unrar::RarStatus;

namespace {

ArchiveSession* SessionOf(UnRarHandle archive) { return static_cast<ArchiveSession*>(archive); }

template <class Action>
int Guarded(Action action) {
  try {
    return static_cast<int>(action());
  } catch (const std::bad_alloc&) {
    return ERAR_NO_MEMORY;
  } catch (...) {
    return ERAR_UNKNOWN;
  }
}

String FromWideArgument(const wchar_t* text) { return text ? zi::FromWide(text) : String{}; }
String FromAnsiArgument(const char* text) { return text ? zi::FromAnsi(text) : String{}; }

}  // namespace

extern "C" {

UnRarHandle UNRAR_CALL RAROpenArchiveEx(RAROpenArchiveDataEx* data) {
  if (!data) return nullptr;
  std::unique_ptr<ArchiveSession> session;
  data->CmtSize = 0;
  data->CmtState = 0;
  data->Flags = 0;
  data->OpenResult = static_cast<unsigned int>(Guarded([&] {
    const String name = data->ArcNameW ? FromWideArgument(data->ArcNameW) : FromAnsiArgument(data->ArcName);
    session = std::make_unique<ArchiveSession>(data->OpenMode, data->Callback, data->UserData);
    const RarStatus status = name.empty() ? RarStatus::EOpen : session->Open(name);
    data->Flags = session->ArchiveFlags();
    if (status == RarStatus::Success && (data->CmtBuf || data->CmtBufW)) {
      zi::unrar::FillCommentFields(*data, session->ReadComment(zi::unrar::CommentBytesFor(data->CmtBufSize)));
    }
    return status;
  }));
  // The handle owns the session until RARCloseArchive takes it back.
  return data->OpenResult == ERAR_SUCCESS ? session.release() : nullptr;
}

int UNRAR_CALL RARCloseArchive(UnRarHandle archive) {
  if (!archive) return ERAR_ECLOSE;
  std::unique_ptr<ArchiveSession> closing(SessionOf(archive));
  return Guarded([&] {
    closing->Close();
    return RarStatus::Success;
  });
}

int UNRAR_CALL RARReadHeaderEx(UnRarHandle archive, RARHeaderDataEx* header) {
  if (!archive || !header) return ERAR_UNKNOWN;
  return Guarded([&] { return SessionOf(archive)->ReadHeader(*header); });
}

int UNRAR_CALL RARProcessFileW(UnRarHandle archive, int operation, wchar_t* destPath, wchar_t* destName) {
  if (!archive) return ERAR_UNKNOWN;
  return Guarded([&] {
    return SessionOf(archive)->ProcessFile(operation, FromWideArgument(destPath), FromWideArgument(destName));
  });
}

int UNRAR_CALL RARProcessFile(UnRarHandle archive, int operation, char* destPath, char* destName) {
  if (!archive) return ERAR_UNKNOWN;
  return Guarded([&] {
    return SessionOf(archive)->ProcessFile(operation, FromAnsiArgument(destPath), FromAnsiArgument(destName));
  });
}

void UNRAR_CALL RARSetCallback(UnRarHandle archive, UNRARCALLBACK callback, UnRarLParam userData) {
  if (archive) SessionOf(archive)->SetCallback(callback, userData);
}

void UNRAR_CALL RARSetPassword(UnRarHandle archive, char* password) {
  if (!archive) return;
  Guarded([&] {
    SessionOf(archive)->SetPassword(password);
    return RarStatus::Success;
  });
}

int UNRAR_CALL RARGetDllVersion() { return zi::kRarDllVersion; }

}  // extern "C"
