// ArchiveFindings.h — the report's rows about the project's archive: it can be read
// with the builder's library, and the installer would refuse none of its entries.
#pragma once

#include <vector>

#include "builder/core/ArchiveLister.h"
#include "builder/core/ValidationReport.h"

namespace zi {

// Refused entries beyond this many are summed up in one row.
inline constexpr size_t kListedRefusals = 10;

// Errors when the archive cannot be read, holds an entry the installer refuses, or holds
// encrypted entries (an installer has no password to give); else one success.
std::vector<Finding> ArchiveFindings(const ArchiveListing& listing);

}  // namespace zi
