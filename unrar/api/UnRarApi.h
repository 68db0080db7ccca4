// UnRarApi.h — the UnRAR library interface this library exports: functions, structures, values.
//
// Field order, types and values follow the published interface exactly, so a
// caller built against it works with this library and with the format maker's.
// Structures use the compiler's natural alignment.
#pragma once

#include <cstdint>

#include "common/core/UnRarCall.h"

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

// The interface version this library implements.
inline constexpr int kRarDllVersion = 9;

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

UnRarHandle UNRAR_CALL RAROpenArchiveEx(RAROpenArchiveDataEx* archiveData);
int UNRAR_CALL RARCloseArchive(UnRarHandle archive);
int UNRAR_CALL RARReadHeaderEx(UnRarHandle archive, RARHeaderDataEx* headerData);
int UNRAR_CALL RARProcessFile(UnRarHandle archive, int operation, char* destPath, char* destName);
int UNRAR_CALL RARProcessFileW(UnRarHandle archive, int operation, wchar_t* destPath, wchar_t* destName);
void UNRAR_CALL RARSetCallback(UnRarHandle archive, UNRARCALLBACK callback, UnRarLParam userData);
void UNRAR_CALL RARSetPassword(UnRarHandle archive, char* password);
int UNRAR_CALL RARGetDllVersion();

}  // extern "C"
