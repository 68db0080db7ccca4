// EntryStamp.cpp — attributes by the archiving system; the times as stored.
#include "unrar/extract/EntryStamp.h"

namespace zi::unrar {
namespace {

constexpr std::uint32_t kKeptAttributes = kAttributeReadOnly | kAttributeHidden | kAttributeSystem | kAttributeArchive;
constexpr std::uint32_t kPermissionBits = 0777;
constexpr std::uint32_t kOwnerWrite = 0200;

bool HasWindowsAttributes(std::uint32_t hostOs) {
  return hostOs == kHostMsDos || hostOs == kHostOs2 || hostOs == kHostWindows;
}

}  // namespace

FileStamp StampOf(const Entry& e) {
  FileStamp stamp;
  stamp.modified = e.mtime;
  stamp.created = e.ctime;
  stamp.accessed = e.atime;
  if (HasWindowsAttributes(e.hostOs)) {
    stamp.attributes = e.attributes & kKeptAttributes;
  } else {
    stamp.mode = e.attributes & kPermissionBits;
    if (!(e.attributes & kOwnerWrite)) stamp.attributes = kAttributeReadOnly;
  }
  return stamp;
}

}  // namespace zi::unrar
