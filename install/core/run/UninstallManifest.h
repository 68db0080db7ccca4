// UninstallManifest.h — what an install made, kept beside its install record, so
// that the uninstall removes exactly that and nothing it did not make.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/core/Text.h"
#include "common/core/project/SlotRecords.h"

namespace zi {

// A file the install wrote, with the size and modification time (FILETIME ticks)
// it had then: a file changed since belongs to the user and stays.
struct ManifestFile {
  String Path;  // below the install folder, levels joined with "\"
  std::uint64_t Size = 0;
  std::uint64_t Modified = 0;
};

struct UninstallManifest {
  String Product;        // the application name of the install that wrote it
  String Version;        // its "Display Version"; empty in manifests written before versions
  String InstallFolder;  // as the install record names it
  StringList Folders;    // the folders the install created below the install folder ("" for itself), outermost first
  StringList OuterFolders;  // the folders it created above the install folder, full paths, outermost first
  std::vector<ManifestFile> Files;
  std::vector<DesktopIcon> DesktopIcons;
  std::vector<ProgramGroup> GroupShortcuts;
  std::vector<Association> Associations;
  bool UninstallEntry = false;  // the Windows uninstall entry was written
  String EntryName;  // its key name; empty in manifests written before it was recorded
};

String ManifestPath(const String& recordPath);

// Far above what any install lists (a line per file, about a hundred bytes each), and a bound
// on what a damaged or planted manifest can make the uninstaller read.
inline constexpr std::uint64_t kLargestManifest = std::uint64_t{256} << 20;

// UTF-8 text, one item per line, fields separated by tabs, and an end line last.
std::string ManifestText(const UninstallManifest& manifest);

// None when the text is not a whole manifest: its first line, an unknown kind of
// line, a wrong number of fields, a number that is not one, no install folder, or
// no end line (a manifest cut short). Manifests of the first version, written
// before the end line existed, are read without one; of a later version than this
// one writes, the kinds of line it does not know are passed over.
std::optional<UninstallManifest> ParseManifest(std::string_view text);

// Why this manifest must not drive the uninstall of product from recordFolder; none
// when it may: it names another install folder or product, lists a path that
// could leave the install folder or name a device, or an outer folder that does
// not hold the install folder.
std::optional<String> ManifestProblem(const UninstallManifest& manifest, const String& recordFolder,
                                      const String& product);

}  // namespace zi
