// MappedFiles.h — the compile's files, resources and archive listing named by Windows paths, kept on
// the native file system through a path map.
#pragma once

#include "builder/core/ArchiveLister.h"
#include "builder/core/ExecutableResources.h"
#include "builder/core/PathMap.h"
#include "common/core/FileSystem.h"

namespace zi {

// The native path of a Windows path; throws FileError when no mapping covers it.
String NativePathOf(const PathMap& map, const String& windowsPath);

// A file system that takes Windows paths and works on another file system with the translated
// ones. It keeps no state of its own, so each call consults the map afresh.
class MappedFileSystem : public FileSystem {
 public:
  // Both arguments are kept by reference and must outlive this object.
  MappedFileSystem(const PathMap& map, FileSystem& native) : map_(map), native_(native) {}

  bool FileExists(const String& path) const override;
  bool FolderExists(const String& path) const override;
  std::optional<std::uint64_t> FileSize(const String& path) const override;
  std::optional<FileFacts> FactsOf(const String& path) const override;
  bool CreateFolder(const String& path) override;
  std::string ReadFile(const String& path) const override;
  std::string ReadFileStart(const String& path, std::size_t count) const override;
  void WriteFile(const String& path, const std::string& bytes) override;
  bool CopyFileOver(const String& from, const String& to) override;
  bool LinkOrCopyFile(const String& from, const String& to) override;
  bool MoveFileOver(const String& from, const String& to) override;
  bool RemoveEmptyFolder(const String& path) override;
  // True for a path no mapping covers, where the other bool methods return false.
  bool RemoveFile(const String& path) override;

 private:
  // None when no mapping covers the path; methods that cannot go on without one use NativePathOf
  // instead.
  std::optional<String> Native(const String& path) const { return map_.ToNative(path); }

  const PathMap& map_;
  FileSystem& native_;
};

// Resource changes on executables named by Windows paths. Only AddSupportBundle throws for an
// unmapped path; the icon and version calls return false, and ExpectBundled does nothing. The map
// and the native object must outlive it.
class MappedResources : public ExecutableResources {
 public:
  MappedResources(const PathMap& map, ExecutableResources& native) : map_(map), native_(native) {}
  bool AddSupportBundle(const String& exeFile, const String& bundleFolder, const String& name,
                        const String& outputFile) override;
  bool ReplaceExeIcon(const String& iconFile, const String& exeFile) override;
  bool StampVersion(const String& exeFile, const VersionStamp& stamp) override;
  void ExpectBundled(const String& file) override;

 private:
  const PathMap& map_;
  ExecutableResources& native_;
};

// Lists archives named by Windows paths. An unmapped name gives a listing that carries an error
// text, so the native lister is not asked. It borrows both the map and that lister.
class MappedArchiveLister : public ArchiveLister {
 public:
  MappedArchiveLister(const PathMap& map, ArchiveLister& native) : map_(map), native_(native) {}
  ArchiveListing ListArchive(const String& fileName) override;

 private:
  const PathMap& map_;
  ArchiveLister& native_;
};

}  // namespace zi
