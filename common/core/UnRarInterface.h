// UnRarInterface.h — the UnRAR library interface as the RAR component calls it.
//
// Written from the published interface: structures in field order with natural
// alignment, the values the component uses, and the functions it looks up.
// Any library exporting this interface works behind the component.
#pragma once

#include <cstdint>

#include "common/core/UnRarCall.h"

namespace zi {

using UnRarParam = std::intptr_t;
using UnRarCallback = int(UNRAR_CALL*)(unsigned int msg, UnRarParam userData, UnRarParam p1, UnRarParam p2);

// The interface's result codes.
inline constexpr int kUnRarSuccess = 0;
inline constexpr int kUnRarEndArchive = 10;
inline constexpr int kUnRarNoMemory = 11;
inline constexpr int kUnRarBadData = 12;
inline constexpr int kUnRarBadArchive = 13;
inline constexpr int kUnRarUnknownFormat = 14;
inline constexpr int kUnRarOpenFailed = 15;
inline constexpr int kUnRarCreateFailed = 16;
inline constexpr int kUnRarCloseFailed = 17;
inline constexpr int kUnRarReadFailed = 18;
inline constexpr int kUnRarWriteFailed = 19;
inline constexpr int kUnRarSmallBuffer = 20;
inline constexpr int kUnRarUnknown = 21;
inline constexpr int kUnRarMissingPassword = 22;
inline constexpr int kUnRarBadReference = 23;
inline constexpr int kUnRarBadPassword = 24;
inline constexpr int kUnRarLargeDictionary = 25;

inline constexpr unsigned int kUnRarOpenList = 0;
inline constexpr unsigned int kUnRarOpenExtract = 1;
inline constexpr unsigned int kUnRarOpenListIncSplit = 2;

inline constexpr int kUnRarSkip = 0;
inline constexpr int kUnRarExtract = 2;

inline constexpr unsigned int kUnRarChangeVolume = 0;
inline constexpr unsigned int kUnRarProcessData = 1;
inline constexpr unsigned int kUnRarNeedPassword = 2;
inline constexpr unsigned int kUnRarChangeVolumeW = 3;
inline constexpr unsigned int kUnRarNeedPasswordW = 4;
inline constexpr UnRarParam kUnRarVolumeNotify = 1;

inline constexpr unsigned int kUnRarEntrySplitBefore = 0x01;
inline constexpr unsigned int kUnRarEntryDirectory = 0x20;

inline constexpr unsigned int kUnRarRedirUnixSymlink = 1;
inline constexpr unsigned int kUnRarRedirJunction = 3;

struct UnRarOpenData {
  char* ArcName;
  wchar_t* ArcNameW;
  unsigned int OpenMode;
  unsigned int OpenResult;
  char* CmtBuf;
  unsigned int CmtBufSize;
  unsigned int CmtSize;
  unsigned int CmtState;
  unsigned int Flags;
  UnRarCallback Callback;
  UnRarParam UserData;
  unsigned int OpFlags;
  wchar_t* CmtBufW;
  wchar_t* MarkOfTheWeb;
  unsigned int Reserved[23];
};

struct UnRarHeaderData {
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

// The exported functions the component calls, looked up by these names.
struct UnRarFunctions {
  void*(UNRAR_CALL* OpenArchiveEx)(UnRarOpenData* data) = nullptr;
  int(UNRAR_CALL* CloseArchive)(void* archive) = nullptr;
  int(UNRAR_CALL* ReadHeaderEx)(void* archive, UnRarHeaderData* header) = nullptr;
  int(UNRAR_CALL* ProcessFileW)(void* archive, int operation, wchar_t* destPath, wchar_t* destName) = nullptr;
};

inline constexpr const char* kUnRarOpenArchiveExName = "RAROpenArchiveEx";
inline constexpr const char* kUnRarCloseArchiveName = "RARCloseArchive";
inline constexpr const char* kUnRarReadHeaderExName = "RARReadHeaderEx";
inline constexpr const char* kUnRarProcessFileWName = "RARProcessFileW";

}  // namespace zi
