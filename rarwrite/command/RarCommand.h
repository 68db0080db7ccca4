// RarCommand.h — zoltas-rar's command line: `a [-m0..-m5] [-s] [-md<size>] <archive> <folder>`.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "rarwrite/archive/ArchiveWriter.h"

namespace zi::rarwrite {

// Carries a parsed command line to the code that runs it: either a RarCommand with the options and
// both paths as typed, or a CommandError with a message to show.
struct RarCommand {
  ArchiveOptions options;
  std::string archive;
  std::string folder;
};

struct CommandError {
  std::string message;
};

// The program's name must already be gone, since args[0] is taken as the command.
std::variant<RarCommand, CommandError> ParseRarCommand(const std::vector<std::string>& args);

inline constexpr char kRarUsage[] =
    "Usage: zoltas-rar a [-m0..-m5] [-s] [-md<size>[k|m|g]] <archive> <folder>\n"
    "  Packs everything below <folder> into a new RAR 5 archive.\n"
    "  -m0 stores, -m1 is fastest, -m5 packs best; -m3 is the default.\n"
    "  -s  solid: each file's data goes on from the one before (smaller, extracted as a whole).\n"
    "  -md dictionary size, a power of two from 128k to 4g (default 32m).\n";

}  // namespace zi::rarwrite
