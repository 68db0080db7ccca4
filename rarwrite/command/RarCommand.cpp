// RarCommand.cpp — switches before the two names, as the maker's command line takes them.
#include "rarwrite/command/RarCommand.h"

#include <bit>
#include <charconv>

#include "unrar/format/Rar5Layout.h"

namespace zi::rarwrite {
namespace {

// Turns the arguments into a RarCommand or a message for the user. ParseRarCommand walks them
// once, storing switches in the options and collecting the rest as names, and stops at the first
// one it refuses. A repeated switch overwrites the earlier one. ParseDictionary reads the size
// after -md.
constexpr std::uint64_t kMaxDictionary = std::uint64_t{4} << 30;

bool ParseDictionary(std::string_view text, std::uint64_t& bytes) {
  // Without a letter the number counts megabytes, so -md64 is 64 MB.
  std::uint64_t unit = 1 << 20;
  if (!text.empty() && std::string_view("kKmMgG").find(text.back()) != std::string_view::npos) {
    const char u = static_cast<char>(text.back() | 0x20);
    unit = u == 'k' ? 1 << 10 : u == 'm' ? 1 << 20 : std::uint64_t{1} << 30;
    text.remove_suffix(1);
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Dividing the limit by the unit checks the range before the product could overflow: with g the
  // value may be at most 4. The end check refuses leftovers such as 32mb.
  if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > kMaxDictionary / unit) {
    return false;
  }
  bytes = value * unit;
  return std::has_single_bit(bytes) && bytes >= unrar::rar5::kMinDictionary && bytes <= kMaxDictionary;
}

}  // namespace

std::variant<RarCommand, CommandError> ParseRarCommand(const std::vector<std::string>& args) {
  if (args.empty() || args[0] != "a") return CommandError{"Only the command 'a' (add to a new archive) is known."};
  RarCommand command;
  command.options.threads = DefaultThreads();
  std::vector<std::string> names;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg.size() == 3 && arg.starts_with("-m") && arg[2] >= '0' && arg[2] <= '0' + static_cast<int>(kMaxLevel)) {
      command.options.level = static_cast<unsigned>(arg[2] - '0');
    } else if (arg == "-s") {
      command.options.solid = true;
    } else if (arg.starts_with("-md")) {
      if (!ParseDictionary(arg.substr(3), command.options.dictionary)) {
        return CommandError{"The dictionary size " + std::string(arg.substr(3)) +
                            " is not a power of two from 128k to 4g."};
      }
    } else if (arg.starts_with("-") && names.empty()) {
      // Refused only before the first name; after it an unknown argument with a dash counts as a
      // name, so a folder may start with one.
      return CommandError{"Unknown switch " + std::string(arg) + "."};
    } else {
      names.emplace_back(arg);
    }
  }
  if (names.size() != 2) return CommandError{"An archive and a folder are needed, in that order."};
  command.archive = names[0];
  command.folder = names[1];
  return command;
}

}  // namespace zi::rarwrite
