// FolderPath.cpp — levels split at the platform's separators; a root ends the climb.
#include "common/core/FolderPath.h"

#include "common/core/SystemFile.h"

namespace zi {
namespace {

bool IsSeparator(char16_t c) { return c == kPathSeparator || c == u'/'; }

// The length of the path without separators at its end, a root's own one kept ("C:\", "/").
size_t TrimmedLength(const String& path, size_t length) {
  while (length > 1 && IsSeparator(path[length - 1]) && !(length == 3 && path[1] == u':')) --length;
  return length;
}

}  // namespace

String ParentFolder(const String& path) {
  const size_t end = TrimmedLength(path, path.size());
  size_t at = end;
  while (at > 0 && !IsSeparator(path[at - 1])) --at;
  if (at == 0) return {};
  // "C:\A" keeps "C:\"; "/a" keeps "/".
  const bool root = at == 1 || (at == 3 && path[1] == u':');
  return path.substr(0, root ? at : TrimmedLength(path, at - 1));
}

bool CreateFolderPath(const String& path) {
  if (IsFolder(path)) return true;
  const String parent = ParentFolder(path);
  if (!parent.empty() && parent.size() < path.size() && !CreateFolderPath(parent)) return false;
  return CreateOneFolder(path) || IsFolder(path);
}

}  // namespace zi
