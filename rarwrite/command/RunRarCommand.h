// RunRarCommand.h — zoltas-rar's work: the folder scanned, the archive written, errors told.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zi::rarwrite {

// Runs the command line (without the program's name); returns the exit code: 0 done, 1 a file failed, 2 the
// command line is wrong.
int RunRarCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zi::rarwrite
