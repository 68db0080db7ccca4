// DestinationFolders.h — the levels below the destination, made and checked one by one so
// that nothing is written or read through a link already there.
#pragma once

#include <unordered_set>

#include "common/core/Text.h"

namespace zi::unrar {

// A symbolic link, junction or other reparse point below the destination could lead
// anywhere, so no level an entry adds below it may be one. The destination itself, and
// what lies above it, are the caller's.
class DestinationFolders {
 public:
  // Makes the destination when missing, then each folder of relative below it (the
  // entry's levels, with the platform's separator): all of them, or all but the last
  // when that names a file. False when a level is a link or not a folder, or cannot be made.
  bool Make(const String& destination, const String& relative, bool withLast);

  // True when relative, below the destination, is a file reached through folders only,
  // with no link on the way or at its end.
  bool IsPlainFile(const String& destination, const String& relative);

 private:
  enum class Missing { Make, Refuse };
  bool Walk(const String& destination, const String& relative, bool withLast, Missing missing);

  // Folders made or found in this session, with every level below the destination above
  // them: what is checked once is not asked about again for each file.
  std::unordered_set<String> known_;
};

}  // namespace zi::unrar
