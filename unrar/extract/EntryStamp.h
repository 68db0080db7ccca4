// EntryStamp.h — the times and attributes an extracted entry is given, after the system it was archived on.
#pragma once

#include "common/core/FileStamp.h"
#include "unrar/archive/Entry.h"

namespace zi::unrar {

// MS-DOS, OS/2 and Windows entries carry Windows attributes: read-only, hidden, system and
// archive are kept. Other systems' entries carry Unix modes: the permission bits are kept,
// and on Windows an entry its owner may not write is read-only.
FileStamp StampOf(const Entry& e);

}  // namespace zi::unrar
