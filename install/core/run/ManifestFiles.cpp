// ManifestFiles.cpp — paths below the install folder, checked against what is on disk.
#include "install/core/run/ManifestFiles.h"

#include <algorithm>
#include <set>

#include "common/core/FolderRules.h"
#include "common/core/TextCompare.h"
#include "install/core/run/LinkGuard.h"

namespace zi {
namespace {

// Works out which folders and files an install adds or replaces, and takes them away again by the
// manifest. Missing folders and existing targets are gathered before the extraction; the size and
// time of each written file are read from disk after it. RemoveManifestFiles compares both with
// the disk again before it deletes, then goes through the folders from the innermost outward.
// Manifest paths are relative, with "" for the install folder itself, and become full paths only
// here.
String Below(const String& folder, const String& relative) {
  return relative.empty() ? folder : folder + u"\\" + relative;
}

// "a\b\c" gives "a" and "a\b"; a folder entry gives itself too.
void AddFolderLevels(const String& relative, bool isFolder, std::set<String>& folders) {
  for (size_t at = relative.find(u'\\'); at != String::npos; at = relative.find(u'\\', at + 1)) {
    folders.insert(relative.substr(0, at));
  }
  if (isFolder) folders.insert(relative);
}

}  // namespace

String ManifestRelativePath(StringView entryName) {
  String path;
  for (const StringView level : PathLevels(entryName)) {
    // Skipping empty levels keeps leading, doubled and trailing separators out of the path, so one
    // file has one spelling in the sets that compare these paths exactly.
    if (level.empty()) continue;
    if (!path.empty()) path.push_back(u'\\');
    path += level;
  }
  return path;
}

StringList EntryFolders(const std::vector<ListedEntry>& entries) {
  std::set<String> folders;
  for (const ListedEntry& e : entries) AddFolderLevels(ManifestRelativePath(e.FileName), e.IsFolder, folders);
  return StringList(folders.begin(), folders.end());  // a set orders every folder after the folders it lies in
}

StringList FoldersToMake(const std::vector<ListedEntry>& entries, const String& installFolder,
                         const FileSystem& files) {
  StringList needed = EntryFolders(entries);
  if (!files.FolderExists(installFolder)) {
    // With no install folder nothing below it can exist, so no level is asked about. The "" goes
    // in front to keep the outermost folder first.
    needed.insert(needed.begin(), String{});
    return needed;
  }
  StringList missing;
  for (const String& f : needed) {
    if (!files.FolderExists(Below(installFolder, f))) missing.push_back(f);
  }
  return missing;
}

// Most files keep their names from one version to the next: they are found by their exact name, and
// only the others are looked for among every name as Windows matches them.
UninstallManifest LeftBehind(const UninstallManifest& previous, const UninstallManifest& now) {
  UninstallManifest left;
  // The paths in left are relative, so removal needs the same root. OuterFolders stays empty,
  // which keeps RemoveManifestFiles away from the folders above the install folder.
  left.InstallFolder = previous.InstallFolder;
  std::set<String> exact;
  for (const ManifestFile& f : now.Files) exact.insert(f.Path);
  for (const ManifestFile& f : previous.Files) {
    if (exact.contains(f.Path)) continue;
    const bool kept = std::any_of(now.Files.begin(), now.Files.end(),
                                  [&](const ManifestFile& n) { return SameNameNoCase(n.Path, f.Path); });
    if (!kept) left.Files.push_back(f);
  }
  for (const String& f : previous.Folders) {
    if (std::find(now.Folders.begin(), now.Folders.end(), f) == now.Folders.end()) left.Folders.push_back(f);
  }
  return left;
}

StringList OuterFoldersToMake(const String& installFolder, const FileSystem& files) {
  StringList levels = ForceFolderLevels(installFolder);
  if (!levels.empty()) levels.pop_back();  // the install folder itself is the manifest's ""
  StringList missing;
  for (const String& level : levels) {
    if (!files.FolderExists(level)) missing.push_back(level);
  }
  return missing;
}

std::vector<ManifestFile> WrittenFiles(const std::vector<ListedEntry>& entries, const String& installFolder,
                                       const FileSystem& files) {
  std::vector<ManifestFile> written;
  std::set<String> seen;
  for (const ListedEntry& e : entries) {
    const String relative = ManifestRelativePath(e.FileName);
    // Folder entries are passed over before the insert, and a name listed twice is recorded at its
    // first place only.
    if (e.IsFolder || !seen.insert(relative).second) continue;
    // An entry with nothing on disk, such as one a stopped extraction never reached, is left out
    // of the manifest.
    if (const std::optional<FileFacts> facts = files.FactsOf(Below(installFolder, relative))) {
      written.push_back({relative, facts->Size, facts->Modified});
    }
  }
  return written;
}

bool HoldsAny(const String& folder, const StringList& paths) {
  // The closing backslash keeps "C:\App" from claiming "C:\Apple\x", and the folder does not count
  // as lying in itself.
  const String prefix = folder + u"\\";
  return std::any_of(paths.begin(), paths.end(), [&](const String& p) { return p.starts_with(prefix); });
}

StringList ExistingFiles(const FileSystem& files, const String& installFolder, const StringList& targets,
                         const StringList& missingFolders) {
  const std::set<String> missing(missingFolders.begin(), missingFolders.end());
  StringList existing;
  for (const String& target : targets) {
    const size_t last = target.find_last_of(u'\\');
    // A target without a backslash lies in the install folder itself, whose key is "", the same
    // one FoldersToMake puts in for a missing install folder.
    if (missing.contains(last == String::npos ? String() : target.substr(0, last))) continue;
    if (files.FileExists(Below(installFolder, target))) existing.push_back(target);
  }
  return existing;
}

StringList ManifestPaths(const UninstallManifest& manifest) {
  StringList paths;
  for (const ManifestFile& f : manifest.Files) paths.push_back(Below(manifest.InstallFolder, f.Path));
  return paths;
}

StringList RemoveManifestFiles(const UninstallManifest& manifest, FileSystem& files, RunLog& log,
                               const std::optional<RunningUninstaller>& running) {
  StringList waiting;  // files left for the restart
  std::uint64_t notFound = 0;
  // One guard serves the files and then the folders, so a level found plain for a file is not
  // asked about again for its folder.
  LinkGuard guard(files, manifest.InstallFolder);
  for (const ManifestFile& f : manifest.Files) {
    const String path = Below(manifest.InstallFolder, f.Path);
    if (const auto link = guard.LinkAbove(f.Path)) {
      log.Add(u"Kept " + path + u": it is reached through the link or junction " + *link + u".");
      continue;
    }
    const std::optional<FileFacts> now = files.FactsOf(path);
    if (!now) {
      ++notFound;
      continue;
    }
    // Size and time must both match; a difference in either one keeps the file. The branches below
    // run from the gentlest to the last resort: remove, move aside the running uninstaller, leave
    // for the restart, keep.
    if (*now != FileFacts{f.Size, f.Modified}) {
      log.Add(u"Kept " + path + u": it was changed after the install.");
    } else if (files.RemoveFile(path)) {
      log.Add(u"Removed " + path);
    } else if (running && SameNameNoCase(path, running->From) && files.MoveFileTo(path, running->To)) {
      log.Add(u"Moved the running uninstaller " + path + u" to the temporary folder: " + running->To);
    } else if (files.RemoveAtRestart(path)) {
      log.Add(u"Left " + path + u" for the next restart to remove: it is in use.");
      // Only this branch fills waiting: a moved uninstaller no longer holds its folder, and a kept
      // file must not send its folder to the restart.
      waiting.push_back(path);
    } else {
      log.Add(u"Kept " + path + u": it could not be removed.");
    }
  }
  if (notFound > 0) {
    log.Add(u"Not found, so not removed: " + DecimalText(notFound) + u" of the " + DecimalText(manifest.Files.size()) +
            u" files the install wrote.");
  }
  if (!files.FolderExists(manifest.InstallFolder)) {
    log.Add(u"The install folder " + manifest.InstallFolder +
            u" cannot be reached: it is not there, or its drive is not.");
  }
  // Copied before the folder loop adds to waiting, because callers count the result as files.
  const StringList filesWaiting = waiting;
  StringList folders;  // full paths, the outer ones last: they hold the others
  for (const String& f : DeepestFirst(manifest.Folders)) {
    // The install folder itself, "", has no level below it to look at, so the guard is not asked.
    if (const auto link = f.empty() ? std::nullopt : guard.LinkOnTheWay(f)) {
      log.Add(u"Kept the folder " + Below(manifest.InstallFolder, f) +
              u": it is reached through the link or junction " + *link + u".");
    } else {
      folders.push_back(Below(manifest.InstallFolder, f));
    }
  }
  // These lie above the install folder, so they can be empty only after it has gone and must come
  // last.
  for (const String& f : DeepestFirst(manifest.OuterFolders)) folders.push_back(f);
  for (const String& folder : folders) {
    // A folder that still holds something else, such as a kept file or a user's own, fails here
    // and stays without a line in the log.
    if (files.RemoveEmptyFolder(folder)) {
      log.Add(u"Removed the folder " + folder);
    } else if (HoldsAny(folder, waiting) && files.RemoveAtRestart(folder)) {
      log.Add(u"Left the folder " + folder + u" for the next restart to remove.");
      waiting.push_back(folder);
    }
  }
  return filesWaiting;
}

void RemoveOuterFolders(const StringList& outerFolders, FileSystem& files, RunLog& log, const String& verb) {
  for (const String& folder : DeepestFirst(outerFolders)) {
    if (files.RemoveEmptyFolder(folder)) log.Add(verb + folder);
  }
}

StringList DeepestFirst(StringList folders) {
  // A folder's path is longer than that of any folder it lies in, so length alone gives the order:
  // "a\b" (3) comes before "a" (1), and "" comes last.
  std::stable_sort(folders.begin(), folders.end(),
                   [](const String& a, const String& b) { return a.size() > b.size(); });
  return folders;
}

}  // namespace zi
