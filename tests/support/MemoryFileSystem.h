// MemoryFileSystem.h — an in-memory FileSystem for the native tests.
#pragma once

#include <map>
#include <set>

#include "common/core/FileError.h"
#include "common/core/FileSystem.h"

namespace zi::test {

class MemoryFileSystem : public FileSystem {
 public:
  std::map<String, std::string> files;
  std::set<String> folders;
  StringList created;  // CreateFolder calls, in order
  // Modification times; a write through the interface moves a file's time on.
  std::map<String, std::uint64_t> modified;
  std::uint64_t clock = 1;
  std::set<String> locked;                     // in use: neither written over nor removed, as a running program
  std::set<String> running;                    // of those, programs that run: they may still be renamed
  StringList atRestart;                        // removals left for the next restart, in order
  std::map<String, String> replacedAtRestart;  // replacements left for the next restart: source, target
  std::set<String> links;                      // files or folders that are links or junctions planted there

  mutable StringList looked;  // FileExists and IsLink calls, in order

  bool FileExists(const String& path) const override {
    looked.push_back(path);
    return files.contains(path);
  }
  bool FolderExists(const String& path) const override { return folders.contains(path); }
  bool IsLink(const String& path) const override {
    looked.push_back(path);
    return links.contains(path);
  }
  // Like the real thing, a level is made only inside an existing folder.
  bool CreateFolder(const String& path) override {
    created.push_back(path);
    return HasParentFolder(path) && folders.insert(path).second;
  }
  std::optional<std::uint64_t> FileSize(const String& path) const override {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second.size();
  }
  std::optional<FileFacts> FactsOf(const String& path) const override {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    const auto time = modified.find(path);
    return FileFacts{found->second.size(), time == modified.end() ? 0 : time->second};
  }
  std::string ReadFile(const String& path) const override {
    const auto found = files.find(path);
    if (found == files.end()) throw FileError(u"Cannot open file \"" + path + u"\".");
    return found->second;
  }
  void WriteFile(const String& path, const std::string& bytes) override {
    if (!HasParentFolder(path) || locked.contains(path)) throw FileError(u"Cannot create file \"" + path + u"\".");
    files[path] = bytes;
    modified[path] = clock++;
  }
  bool CopyFileOver(const String& from, const String& to) override {
    const auto found = files.find(from);
    if (found == files.end() || !HasParentFolder(to) || locked.contains(to)) return false;
    files[to] = found->second;
    modified[to] = clock++;
    return true;
  }
  bool MoveFileOver(const String& from, const String& to) override {
    if (locked.contains(from) || !CopyFileOver(from, to)) return false;
    files.erase(from);
    return true;
  }
  bool MoveFileTo(const String& from, const String& to) override {
    if (!running.contains(from)) return MoveFileOver(from, to);
    if (files.contains(to) || !HasParentFolder(to)) return false;
    files[to] = files[from];
    modified[to] = modified[from];
    files.erase(from);
    for (std::set<String>* held : {&locked, &running}) {
      held->erase(from);
      held->insert(to);
    }
    return true;
  }
  bool RemoveEmptyFolder(const String& path) override {
    const String prefix = path + u"\\";
    for (const auto& [file, bytes] : files) {
      if (file.starts_with(prefix)) return false;
    }
    for (const String& folder : folders) {
      if (folder.starts_with(prefix)) return false;
    }
    return folders.erase(path) > 0;
  }
  bool RemoveFile(const String& path) override {
    if (locked.contains(path)) return false;
    files.erase(path);
    return true;
  }
  bool RemoveAtRestart(const String& path) override {
    atRestart.push_back(path);
    return true;
  }
  StringList CancelRemovalsAtRestart(const String& folder) override {
    StringList cancelled;
    std::erase_if(atRestart, [&](const String& p) {
      const bool ours = p == folder || p.starts_with(folder + u"\\");
      if (ours) cancelled.push_back(p);
      return ours;
    });
    return cancelled;
  }
  bool ReplaceAtRestart(const String& from, const String& to) override {
    replacedAtRestart[from] = to;
    return true;
  }
  void CancelReplaceAtRestart(const String& from) override { replacedAtRestart.erase(from); }
  // What the system's restart does: the replacements first, then the removals.
  void Restart() {
    for (const auto& [from, to] : replacedAtRestart) {
      files[to] = files[from];
      modified[to] = modified[from];
      files.erase(from);
      locked.erase(to);
    }
    replacedAtRestart.clear();
    for (const String& path : atRestart) {
      files.erase(path);
      folders.erase(path);
    }
    atRestart.clear();
  }

 private:
  bool HasParentFolder(const String& path) const {
    const String parent = path.substr(0, path.rfind(u'\\'));
    return folders.contains(parent) || folders.contains(parent + u"\\");
  }
};

}  // namespace zi::test
