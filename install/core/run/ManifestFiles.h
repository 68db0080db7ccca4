// ManifestFiles.h — the files and folders of an uninstall manifest: noted around the
// extraction, removed by the uninstall only while they are still as the install left them.
#pragma once

#include <vector>

#include "common/core/FileSystem.h"
#include "install/core/run/RunLog.h"
#include "install/core/run/RunServices.h"
#include "install/core/run/UninstallManifest.h"

namespace zi {

// An entry name with "\" between its levels, as the manifest keeps paths.
String ManifestRelativePath(StringView entryName);

// Every folder below the install folder that the entries need, sorted, so each comes after the
// folders it lies in.
StringList EntryFolders(const std::vector<ListedEntry>& entries);

// Before the extraction: the folders that the entries will need and that do not exist
// yet below installFolder ("" for the install folder itself), outermost first.
StringList FoldersToMake(const std::vector<ListedEntry>& entries, const String& installFolder, const FileSystem& files);

// Before the install folder is made: the folders above it that it needs and that do not
// exist yet, full paths, outermost first.
StringList OuterFoldersToMake(const String& installFolder, const FileSystem& files);

// Before the extraction: the targets (paths below installFolder) that exist, the files an install
// replaces. Targets in missingFolders are not looked for: a fresh install asks nothing of the file
// system per file.
StringList ExistingFiles(const FileSystem& files, const String& installFolder, const StringList& targets,
                         const StringList& missingFolders);

// The full paths of the manifest's files.
StringList ManifestPaths(const UninstallManifest& manifest);

// After the extraction: each file entry as it now is on disk, once, in entry order.
std::vector<ManifestFile> WrittenFiles(const std::vector<ListedEntry>& entries, const String& installFolder,
                                       const FileSystem& files);

// What previous lists and now does not: the files (matched as Windows matches names) and folders
// an upgrade leaves behind, below previous's install folder.
UninstallManifest LeftBehind(const UninstallManifest& previous, const UninstallManifest& now);

// Whether any of paths lies below folder (a full path without its trailing backslash).
bool HoldsAny(const String& folder, const StringList& paths);

// Folders ordered so that each comes before the folders it lies in.
StringList DeepestFirst(StringList folders);

// The running uninstaller, which cannot be removed while the uninstall runs but can be renamed: it
// moves to To, in the temporary folder, which the system's cleanup empties. Its folder then goes at
// once, with no restart, which an install for the current user could not ask for.
struct RunningUninstaller {
  String From, To;
};

// Removes the manifest's files whose size and time are still the install's, then its
// folders that are left empty, deepest first. A file in use and the folders only such files
// keep go at the next restart; each file changed since, or that cannot be removed at all,
// stays. Every one gets a line in log. Last, the outer folders that are left empty, deepest
// first. The files left for the restart.
StringList RemoveManifestFiles(const UninstallManifest& manifest, FileSystem& files, RunLog& log,
                               const std::optional<RunningUninstaller>& running = std::nullopt);

// The outer folders that are empty, deepest first; each removal is logged after verb.
void RemoveOuterFolders(const StringList& outerFolders, FileSystem& files, RunLog& log, const String& verb);

}  // namespace zi
