// Rar4ExtendedTimes.h — the extended time field of RAR 2.9-4.x file headers.
#pragma once

#include <string_view>

#include "unrar/archive/Entry.h"

namespace zi::unrar {

// Reads the field at the start of bytes into the entry's times: the modification time to
// 100 ns, and the creation and access times where stored. The modification time builds on
// the header's MS-DOS time, already in the entry. A field cut short leaves the times as read.
void ReadExtendedTimes(std::string_view bytes, Entry& e);

}  // namespace zi::unrar
