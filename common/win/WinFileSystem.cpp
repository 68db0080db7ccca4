// WinFileSystem.cpp — attribute queries and one-level folder creation.
#include "WinFileSystem.h"

#include <windows.h>

#include "FileStream.h"
#include "WinText.h"

namespace zi {

bool WinFileSystem::FileExists(const String& path) const {
  const DWORD attributes = GetFileAttributesW(W(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WinFileSystem::FolderExists(const String& path) const {
  const DWORD attributes = GetFileAttributesW(W(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WinFileSystem::CreateFolder(const String& path) { return CreateDirectoryW(W(path), nullptr) != 0; }

std::string WinFileSystem::ReadFile(const String& path) const { return ReadWholeFile(path); }

}  // namespace zi
