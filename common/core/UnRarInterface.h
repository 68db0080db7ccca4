// UnRarInterface.h — the UnRAR library interface: functions, structures and values, declared
// once for the library that exports it and for the component and tests that call it.
//
// Written from the published interface: field order, types and values, and its byte packing
// (no padding anywhere), so that a program built against the format maker's header works with
// this library and the maker's library works behind the component.
#pragma once

#include <cstddef>
#include <cstdint>

// The one platform conditional outside the platform layers, kept because it is part of an
// outside interface: the interface declares its functions and callback WINAPI (__stdcall)
// on Windows, and other systems have no such convention.
#ifdef _WIN32
#define UNRAR_CALL __stdcall
#else
#define UNRAR_CALL
#endif

extern "C" {

using UnRarLParam = std::intptr_t;  // LPARAM: pointer-sized
using UnRarHandle = void*;          // HANDLE
using UNRARCALLBACK = int(UNRAR_CALL*)(unsigned int msg, UnRarLParam userData, UnRarLParam p1, UnRarLParam p2);

enum : int {
  ERAR_SUCCESS = 0,
  ERAR_END_ARCHIVE = 10,
  ERAR_NO_MEMORY = 11,
  ERAR_BAD_DATA = 12,
  ERAR_BAD_ARCHIVE = 13,
  ERAR_UNKNOWN_FORMAT = 14,
  ERAR_EOPEN = 15,
  ERAR_ECREATE = 16,
  ERAR_ECLOSE = 17,
  ERAR_EREAD = 18,
  ERAR_EWRITE = 19,
  ERAR_SMALL_BUF = 20,
  ERAR_UNKNOWN = 21,
  ERAR_MISSING_PASSWORD = 22,
  ERAR_EREFERENCE = 23,
  ERAR_BAD_PASSWORD = 24,
  ERAR_LARGE_DICT = 25,
};

enum : unsigned int { RAR_OM_LIST = 0, RAR_OM_EXTRACT = 1, RAR_OM_LIST_INCSPLIT = 2 };
enum : int { RAR_SKIP = 0, RAR_TEST = 1, RAR_EXTRACT = 2 };
enum : unsigned int { RAR_VOL_ASK = 0, RAR_VOL_NOTIFY = 1 };
enum : unsigned int {
  UCM_CHANGEVOLUME = 0,
  UCM_PROCESSDATA = 1,
  UCM_NEEDPASSWORD = 2,
  UCM_CHANGEVOLUMEW = 3,
  UCM_NEEDPASSWORDW = 4,
};

// RARHeaderDataEx::Flags.
enum : unsigned int {
  RAR_ENTRY_SPLIT_BEFORE = 0x01,
  RAR_ENTRY_SPLIT_AFTER = 0x02,
  RAR_ENTRY_ENCRYPTED = 0x04,
  RAR_ENTRY_SOLID = 0x10,
  RAR_ENTRY_DIRECTORY = 0x20,
};

// RARHeaderDataEx::RedirType.
enum : unsigned int {
  RAR_REDIR_NONE = 0,
  RAR_REDIR_UNIX_SYMLINK = 1,
  RAR_REDIR_WINDOWS_SYMLINK = 2,
  RAR_REDIR_JUNCTION = 3,
  RAR_REDIR_HARD_LINK = 4,
  RAR_REDIR_FILE_COPY = 5,
};

#pragma pack(push, 1)

struct RAROpenArchiveDataEx {
  char* ArcName;
  wchar_t* ArcNameW;
  unsigned int OpenMode;
  unsigned int OpenResult;
  char* CmtBuf;
  unsigned int CmtBufSize;
  unsigned int CmtSize;
  unsigned int CmtState;
  unsigned int Flags;
  UNRARCALLBACK Callback;
  UnRarLParam UserData;
  unsigned int OpFlags;
  wchar_t* CmtBufW;
  wchar_t* MarkOfTheWeb;
  unsigned int Reserved[23];
};

struct RARHeaderDataEx {
  char ArcName[1024];
  wchar_t ArcNameW[1024];
  char FileName[1024];
  wchar_t FileNameW[1024];
  unsigned int Flags;
  unsigned int PackSize;
  unsigned int PackSizeHigh;
  unsigned int UnpSize;
  unsigned int UnpSizeHigh;
  unsigned int HostOS;
  unsigned int FileCRC;
  unsigned int FileTime;
  unsigned int UnpVer;
  unsigned int Method;
  unsigned int FileAttr;
  char* CmtBuf;
  unsigned int CmtBufSize;
  unsigned int CmtSize;
  unsigned int CmtState;
  unsigned int DictSize;
  unsigned int HashType;
  char Hash[32];
  unsigned int RedirType;
  wchar_t* RedirName;
  unsigned int RedirNameSize;
  unsigned int DirTarget;
  unsigned int MtimeLow;
  unsigned int MtimeHigh;
  unsigned int CtimeLow;
  unsigned int CtimeHigh;
  unsigned int AtimeLow;
  unsigned int AtimeHigh;
  wchar_t* ArcNameEx;
  unsigned int ArcNameExSize;
  wchar_t* FileNameEx;
  unsigned int FileNameExSize;
  unsigned int Reserved[982];
};

#pragma pack(pop)

UnRarHandle UNRAR_CALL RAROpenArchiveEx(RAROpenArchiveDataEx* archiveData);
int UNRAR_CALL RARCloseArchive(UnRarHandle archive);
int UNRAR_CALL RARReadHeaderEx(UnRarHandle archive, RARHeaderDataEx* headerData);
int UNRAR_CALL RARProcessFile(UnRarHandle archive, int operation, char* destPath, char* destName);
int UNRAR_CALL RARProcessFileW(UnRarHandle archive, int operation, wchar_t* destPath, wchar_t* destName);
void UNRAR_CALL RARSetCallback(UnRarHandle archive, UNRARCALLBACK callback, UnRarLParam userData);
void UNRAR_CALL RARSetPassword(UnRarHandle archive, char* password);
int UNRAR_CALL RARGetDllVersion();

}  // extern "C"

// No padding anywhere, on any platform: each structure is exactly the sum of its fields.
static_assert(sizeof(RAROpenArchiveDataEx) == 7 * sizeof(void*) + 30 * sizeof(unsigned int));
static_assert(sizeof(RARHeaderDataEx) ==
              2048 + 2048 * sizeof(wchar_t) + 32 + 4 * sizeof(void*) + 1009 * sizeof(unsigned int));

// The offsets of the published interface on 64-bit Windows, where the library is used.
inline constexpr bool kUnRarWin64Layout = sizeof(wchar_t) == 2 && sizeof(void*) == 8;
static_assert(!kUnRarWin64Layout ||
              (offsetof(RAROpenArchiveDataEx, Callback) == 48 && offsetof(RAROpenArchiveDataEx, CmtBufW) == 68 &&
               offsetof(RAROpenArchiveDataEx, MarkOfTheWeb) == 76));
static_assert(!kUnRarWin64Layout ||
              (offsetof(RARHeaderDataEx, FileAttr) == 6184 && offsetof(RARHeaderDataEx, CmtBuf) == 6188 &&
               offsetof(RARHeaderDataEx, DictSize) == 6208 && offsetof(RARHeaderDataEx, RedirName) == 6252 &&
               offsetof(RARHeaderDataEx, MtimeLow) == 6268 && offsetof(RARHeaderDataEx, ArcNameEx) == 6292 &&
               offsetof(RARHeaderDataEx, FileNameEx) == 6304));

namespace zi {

// The interface version the project's library implements.
inline constexpr int kRarDllVersion = 9;

// The exported functions the RAR component calls, looked up by these names.
struct UnRarFunctions {
  decltype(&RAROpenArchiveEx) OpenArchiveEx = nullptr;
  decltype(&RARCloseArchive) CloseArchive = nullptr;
  decltype(&RARReadHeaderEx) ReadHeaderEx = nullptr;
  decltype(&RARProcessFileW) ProcessFileW = nullptr;
};

inline constexpr const char* kUnRarOpenArchiveExName = "RAROpenArchiveEx";
inline constexpr const char* kUnRarCloseArchiveName = "RARCloseArchive";
inline constexpr const char* kUnRarReadHeaderExName = "RARReadHeaderEx";
inline constexpr const char* kUnRarProcessFileWName = "RARProcessFileW";

}  // namespace zi
