// MappedFiles.cpp — a path that no mapping covers is a file that is not there.
#include "builder/posix/MappedFiles.h"

#include "common/core/FileError.h"

namespace zi {

// Translates Windows paths through the path map and hands each call to the native implementation.
// What happens to a path without a mapping depends on the call: questions and most changes answer
// as if the file were not there, while calls that must deliver or store content go through this
// function and throw FileError. The archive lister reports the problem inside its result instead.
// The native side is never called with an untranslated file path.
String NativePathOf(const PathMap& map, const String& windowsPath) {
  std::optional<String> native = map.ToNative(windowsPath);
  if (!native) throw FileError(u"No --map names the folder of " + Quoted(windowsPath) + u".");
  return *native;
}

bool MappedFileSystem::FileExists(const String& path) const {
  const std::optional<String> native = Native(path);
  return native && native_.FileExists(*native);
}

bool MappedFileSystem::FolderExists(const String& path) const {
  const std::optional<String> native = Native(path);
  return native && native_.FolderExists(*native);
}

std::optional<std::uint64_t> MappedFileSystem::FileSize(const String& path) const {
  const std::optional<String> native = Native(path);
  // No size is also the answer for an unmapped path, so callers handle one case, not two.
  return native ? native_.FileSize(*native) : std::nullopt;
}

std::optional<FileFacts> MappedFileSystem::FactsOf(const String& path) const {
  const std::optional<String> native = Native(path);
  return native ? native_.FactsOf(*native) : std::nullopt;
}

bool MappedFileSystem::CreateFolder(const String& path) {
  const std::optional<String> native = Native(path);
  return native && native_.CreateFolder(*native);
}

// Throws for an unmapped path, as an empty string would look like an empty file.
std::string MappedFileSystem::ReadFile(const String& path) const { return native_.ReadFile(NativePathOf(map_, path)); }

std::string MappedFileSystem::ReadFileStart(const String& path, std::size_t count) const {
  return native_.ReadFileStart(NativePathOf(map_, path), count);
}

void MappedFileSystem::WriteFile(const String& path, const std::string& bytes) {
  // There is no result to report a failure with, so an unmapped target throws before anything is
  // written.
  native_.WriteFile(NativePathOf(map_, path), bytes);
}

bool MappedFileSystem::CopyFileOver(const String& from, const String& to) {
  const std::optional<String> source = Native(from), target = Native(to);
  // Both paths must be mapped before the native copy is tried; otherwise nothing is touched and
  // the result is false.
  return source && target && native_.CopyFileOver(*source, *target);
}

bool MappedFileSystem::LinkOrCopyFile(const String& from, const String& to) {
  const std::optional<String> source = Native(from), target = Native(to);
  return source && target && native_.LinkOrCopyFile(*source, *target);
}

bool MappedFileSystem::MoveFileOver(const String& from, const String& to) {
  const std::optional<String> source = Native(from), target = Native(to);
  return source && target && native_.MoveFileOver(*source, *target);
}

bool MappedFileSystem::RemoveEmptyFolder(const String& path) {
  const std::optional<String> native = Native(path);
  return native && native_.RemoveEmptyFolder(*native);
}

bool MappedFileSystem::RemoveFile(const String& path) {
  const std::optional<String> native = Native(path);
  // Unlike the other calls, this one succeeds for an unmapped path: the file is not there, which
  // is what removing it should achieve.
  return !native || native_.RemoveFile(*native);
}

bool MappedResources::AddSupportBundle(const String& exeFile, const String& bundleFolder, const String& name,
                                       const String& outputFile) {
  // All three paths must be mapped, or this throws before the native call starts. The name is no
  // path and passes through unchanged.
  return native_.AddSupportBundle(NativePathOf(map_, exeFile), NativePathOf(map_, bundleFolder), name,
                                  NativePathOf(map_, outputFile));
}

bool MappedResources::ReplaceExeIcon(const String& iconFile, const String& exeFile) {
  const std::optional<String> icon = map_.ToNative(iconFile), exe = map_.ToNative(exeFile);
  // An unmapped icon or executable gives false, not an exception as in AddSupportBundle.
  return icon && exe && native_.ReplaceExeIcon(*icon, *exe);
}

bool MappedResources::StampVersion(const String& exeFile, const VersionStamp& stamp) {
  const std::optional<String> exe = map_.ToNative(exeFile);
  return exe && native_.StampVersion(*exe, stamp);
}

void MappedResources::ExpectBundled(const String& file) {
  // An unmapped file is passed over silently; the call has no result to tell the caller.
  if (const std::optional<String> native = map_.ToNative(file)) native_.ExpectBundled(*native);
}

ArchiveListing MappedArchiveLister::ListArchive(const String& fileName) {
  const std::optional<String> native = map_.ToNative(fileName);
  // The listing comes back empty with the reason as its text, so the caller gets a message without
  // catching an exception.
  if (!native) return {{}, 0, u"no --map names the folder of " + Quoted(fileName)};
  return native_.ListArchive(*native);
}

}  // namespace zi
