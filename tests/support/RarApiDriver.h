// RarApiDriver.h — drives a library with the UnRAR interface the way its callers do, recording everything.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/Text.h"
#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"

namespace zi::test {

struct ListedEntry {
  std::string name;  // UTF-8, the platform's separator
  std::uint64_t packSize = 0;
  std::uint64_t unpSize = 0;
  unsigned int flags = 0;
  unsigned int method = 0;
  unsigned int unpVer = 0;  // the algorithm generation: 15, 20, 26, 29, 36, 50, 70
  unsigned int redirType = 0;
  unsigned int hashType = 0;
  unsigned int hostOs = 0;
  unsigned int attributes = 0;
  std::uint64_t mtime = 0, ctime = 0, atime = 0;  // FILETIME ticks
  int processResult = 0;  // of the one RARProcessFileW call after the header
};

// The interface's functions: linked in natively, or found in a loaded library.
struct UnRarFunctions {
  decltype(&RAROpenArchiveEx) open;
  decltype(&RARCloseArchive) close;
  decltype(&RARReadHeaderEx) readHeader;
  decltype(&RARProcessFileW) processFile;
  decltype(&RARSetPassword) setPassword;
};

inline UnRarFunctions LinkedFunctions() {
  return {&RAROpenArchiveEx, &RARCloseArchive, &RARReadHeaderEx, &RARProcessFileW, &RARSetPassword};
}

// How a run gives its password: answering UCM_NEEDPASSWORDW, leaving that
// unanswered and answering UCM_NEEDPASSWORD, or RARSetPassword after opening.
enum class PasswordWay { WideCallback, NarrowCallback, SetPassword };

struct Credentials {
  std::string password;  // ASCII, so that it reads the same in any code page
  PasswordWay way = PasswordWay::WideCallback;
};

struct ApiRun {
  const Credentials* credentials = nullptr;
  unsigned int openResult = 0;
  unsigned int archiveFlags = 0;
  std::vector<ListedEntry> entries;
  int endResult = 0;                   // what ended RARReadHeaderEx: 10 at the end of the archive
  std::vector<unsigned int> messages;  // callback messages in order
  std::uint64_t bytesReported = 0;     // sum of UCM_PROCESSDATA sizes
  int processDataAnswer = 1;

  bool AnyError() const {
    if (openResult != 0 || endResult != ERAR_END_ARCHIVE) return true;
    for (const ListedEntry& e : entries) {
      if (e.processResult != 0) return true;
    }
    return false;
  }
};

inline constexpr int kNoProcessing = -1;

// Copies the password into the library's buffer of p2 characters; 1 when it fits.
template <class Char>
int GivePassword(const std::string& password, UnRarLParam p1, UnRarLParam p2) {
  if (password.size() >= static_cast<std::size_t>(p2)) return -1;
  auto* buffer = reinterpret_cast<Char*>(p1);
  for (std::size_t i = 0; i <= password.size(); ++i) buffer[i] = static_cast<Char>(password.c_str()[i]);
  return 1;
}

inline int PasswordAnswer(const Credentials* credentials, unsigned int msg, UnRarLParam p1, UnRarLParam p2) {
  if (!credentials || credentials->way == PasswordWay::SetPassword) return -1;
  if (msg == UCM_NEEDPASSWORDW) {
    return credentials->way == PasswordWay::WideCallback ? GivePassword<wchar_t>(credentials->password, p1, p2) : 0;
  }
  return GivePassword<char>(credentials->password, p1, p2);
}

inline int UNRAR_CALL RecordingCallback(unsigned int msg, UnRarLParam userData, UnRarLParam p1, UnRarLParam p2) {
  auto* run = reinterpret_cast<ApiRun*>(userData);
  run->messages.push_back(msg);
  if (msg == UCM_PROCESSDATA) {
    run->bytesReported += static_cast<std::uint64_t>(p2);
    return run->processDataAnswer;
  }
  if (msg == UCM_CHANGEVOLUME || msg == UCM_CHANGEVOLUMEW) return p2 == RAR_VOL_NOTIFY ? 1 : -1;
  if (msg == UCM_NEEDPASSWORD || msg == UCM_NEEDPASSWORDW) return PasswordAnswer(run->credentials, msg, p1, p2);
  return -1;
}

// Opens archive in mode and gives the header of each entry (counted from 0) the
// operation chosen for it: RAR_SKIP, RAR_TEST or RAR_EXTRACT into destination,
// or kNoProcessing to read the next header straight away. With credentials the
// password is given as they say.
inline ApiRun RunArchiveChoosing(const String& archive, unsigned int mode,
                                 const std::function<int(std::size_t)>& operation, const String& destination = {},
                                 int processDataAnswer = 1, const Credentials* credentials = nullptr,
                                 const UnRarFunctions& api = LinkedFunctions()) {
  ApiRun run;
  run.processDataAnswer = processDataAnswer;
  run.credentials = credentials;
  std::wstring name = ToWide(archive);
  std::wstring dest = ToWide(destination);
  RAROpenArchiveDataEx open{};
  open.ArcNameW = name.data();
  open.OpenMode = mode;
  open.Callback = &RecordingCallback;
  open.UserData = reinterpret_cast<UnRarLParam>(&run);
  UnRarHandle handle = api.open(&open);
  run.openResult = open.OpenResult;
  run.archiveFlags = open.Flags;
  if (!handle) return run;
  if (credentials && credentials->way == PasswordWay::SetPassword) {
    std::string password = credentials->password;
    api.setPassword(handle, password.data());
  }
  auto header = std::make_unique<RARHeaderDataEx>();
  for (;;) {
    *header = RARHeaderDataEx{};
    const int read = api.readHeader(handle, header.get());
    if (read != 0) {
      run.endResult = read;
      break;
    }
    ListedEntry e;
    e.name = ToUtf8(FromWide(header->FileNameW));
    e.packSize = std::uint64_t{header->PackSizeHigh} << 32 | header->PackSize;
    e.unpSize = std::uint64_t{header->UnpSizeHigh} << 32 | header->UnpSize;
    e.flags = header->Flags;
    e.method = header->Method;
    e.unpVer = header->UnpVer;
    e.redirType = header->RedirType;
    e.hashType = header->HashType;
    e.hostOs = header->HostOS;
    e.attributes = header->FileAttr;
    e.mtime = std::uint64_t{header->MtimeHigh} << 32 | header->MtimeLow;
    e.ctime = std::uint64_t{header->CtimeHigh} << 32 | header->CtimeLow;
    e.atime = std::uint64_t{header->AtimeHigh} << 32 | header->AtimeLow;
    const int chosen = operation(run.entries.size());
    if (chosen != kNoProcessing) {
      e.processResult = api.processFile(handle, chosen, destination.empty() ? nullptr : dest.data(), nullptr);
    }
    run.entries.push_back(e);
  }
  api.close(handle);
  return run;
}

// Opens archive in mode and gives every header operation.
inline ApiRun RunArchive(const String& archive, unsigned int mode, int operation, const String& destination = {},
                         int processDataAnswer = 1, const Credentials* credentials = nullptr,
                         const UnRarFunctions& api = LinkedFunctions()) {
  return RunArchiveChoosing(
      archive, mode, [operation](std::size_t) { return operation; }, destination, processDataAnswer, credentials,
      api);
}

}  // namespace zi::test
