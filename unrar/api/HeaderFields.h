// HeaderFields.h — filling the interface's header structure from an entry.
#pragma once

#include "common/core/UnRarInterface.h"
#include "unrar/archive/Entry.h"

namespace zi::unrar {

// Sets every field the interface defines except CmtBuf and CmtBufSize, which are
// the caller's; names longer than the fixed fields go whole into the Ex buffers.
void FillHeader(RARHeaderDataEx& header, const Entry& entry, const String& volumeName);

}  // namespace zi::unrar
