// RunRarCommand.cpp — a failed archive is removed, never left half written.
#include "rarwrite/command/RunRarCommand.h"

#include <filesystem>
#include <variant>

#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "rarwrite/archive/FileArchiveSink.h"
#include "rarwrite/command/RarCommand.h"

namespace zi::rarwrite {
namespace {

namespace fs = std::filesystem;

// The archive itself when it lies in the folder from an earlier run.
void LeaveOut(std::vector<SourceEntry>& entries, const fs::path& archive) {
  // The overload with an error code does not throw: when the comparison fails, it yields false and
  // the entry stays.
  std::error_code error;
  std::erase_if(entries, [&](const SourceEntry& e) { return !e.folder && fs::equivalent(e.path, archive, error); });
}

}  // namespace

// The command line is parsed before anything else, so a wrong one returns 2 without a file being
// touched.
int RunRarCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseRarCommand(args);
  if (const auto* error = std::get_if<CommandError>(&parsed)) {
    err << error->message << "\n" << kRarUsage;
    return 2;
  }
  const RarCommand& command = std::get<RarCommand>(parsed);
  const String archive = FromUtf8(command.archive);
  try {
    std::vector<SourceEntry> entries = FolderEntries(FromUtf8(command.folder));
    // The folder is listed before the archive is created, so a new archive inside it does not
    // become one of its own entries.
    LeaveOut(entries, fs::path(archive));
    // Declared inside the try block, so that the sink and then the stream are destroyed before the
    // handler removes the archive.
    FileStream file(archive, OpenMode::Create);
    FileArchiveSink sink(file);
    WriteRar5Archive(entries, command.options, ReadEntryData, sink);
    out << "Packed " << entries.size() << " entries into " << command.archive << " (" << file.Size() << " bytes).\n";
    return 0;
  } catch (const FileError& e) {
    std::error_code ignored;
    fs::remove(fs::path(archive), ignored);
    err << ToUtf8(e.Message()) << "\n";
    return 1;
  }
}

}  // namespace zi::rarwrite
