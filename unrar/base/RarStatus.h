// RarStatus.h — the library's result codes, valued as the UnRAR interface's error codes.
#pragma once

namespace zi::unrar {

enum class RarStatus : int {
  Success = 0,
  EndArchive = 10,
  NoMemory = 11,
  BadData = 12,
  BadArchive = 13,
  UnknownFormat = 14,
  EOpen = 15,
  ECreate = 16,
  EClose = 17,
  ERead = 18,
  EWrite = 19,
  SmallBuf = 20,
  Unknown = 21,
  MissingPassword = 22,
  EReference = 23,
  BadPassword = 24,
  LargeDict = 25,
};

}  // namespace zi::unrar
