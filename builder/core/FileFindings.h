// FileFindings.h — the report's rows about the files the project names beside its archive: each
// can be read and is of the kind the installer needs (licence text, logo bitmap, icon).
#pragma once

#include <vector>

#include "builder/core/ValidationReport.h"
#include "common/core/FileSystem.h"

namespace zi {

// One error for each named file that is missing, cannot be read or is of another kind, judged by
// its leading bytes; none when every file is as it should be.
std::vector<Finding> FileFindings(const InstallerProject& project, const FileSystem& files);

}  // namespace zi
