// DestinationFolders.cpp — each level is looked at without following a link, then made or refused.
#include "unrar/extract/DestinationFolders.h"

#include "common/core/FolderPath.h"
#include "common/core/SystemFile.h"
#include "unrar/extract/SafePath.h"

namespace zi::unrar {

bool DestinationFolders::Make(const String& destination, const String& relative, bool withLast) {
  if (!destination.empty() && !known_.contains(destination)) {
    if (!CreateFolderPath(destination)) return false;
    known_.insert(destination);
  }
  return Walk(destination, relative, withLast, Missing::Make);
}

bool DestinationFolders::IsPlainFile(const String& destination, const String& relative) {
  return Walk(destination, relative, false, Missing::Refuse) &&
         KindOf(JoinPath(destination, relative)) == ItemKind::File;
}

bool DestinationFolders::Walk(const String& destination, const String& relative, bool withLast, Missing missing) {
  String folder = destination;
  for (size_t start = 0;;) {
    const size_t end = relative.find(kPathSeparator, start);
    if (end == String::npos && !withLast) return true;
    folder = JoinPath(folder, relative.substr(start, end - start));
    if (!known_.contains(folder)) {
      const ItemKind kind = KindOf(folder);
      const bool made = kind == ItemKind::Missing && missing == Missing::Make && CreateOneFolder(folder);
      if (!made && kind != ItemKind::Folder) return false;
      known_.insert(folder);
    }
    if (end == String::npos) return true;
    start = end + 1;
  }
}

}  // namespace zi::unrar
