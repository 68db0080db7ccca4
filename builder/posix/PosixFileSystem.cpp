// PosixFileSystem.cpp — std::filesystem for names and copies, the file stream for contents.
#include "builder/posix/PosixFileSystem.h"

#include <filesystem>

#include "common/core/FileStream.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

// Answers questions about files and changes them through std::filesystem, using the error_code
// overloads so that an ordinary failure comes back as false or nullopt. Contents take another
// path, through ReadWholeFile, zi::ReadFileStart and FileStream. The object keeps no state, so
// each call looks at the disk afresh, and several methods judge their own success by asking
// FileExists or FolderExists afterwards.
fs::path PathOf(const String& path) { return fs::path(path); }

}  // namespace

bool PosixFileSystem::FileExists(const String& path) const {
  std::error_code error;
  return fs::is_regular_file(PathOf(path), error);
}

bool PosixFileSystem::FolderExists(const String& path) const {
  std::error_code error;
  return fs::is_directory(PathOf(path), error);
}

std::optional<std::uint64_t> PosixFileSystem::FileSize(const String& path) const {
  std::error_code error;
  if (!FileExists(path)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(PathOf(path), error);
  if (error) return std::nullopt;
  return size;
}

// The time is the file clock's raw tick count, fit for comparing with other values from this
// method but not for reading as a date.
std::optional<FileFacts> PosixFileSystem::FactsOf(const String& path) const {
  std::error_code error;
  const std::optional<std::uint64_t> size = FileSize(path);
  const fs::file_time_type modified = fs::last_write_time(PathOf(path), error);
  if (!size || error) return std::nullopt;
  return FileFacts{*size, static_cast<std::uint64_t>(modified.time_since_epoch().count())};
}

// Makes only the last level, so the parent must exist. A folder that is already there counts as
// success, because the answer comes from the check and not from create_directory.
bool PosixFileSystem::CreateFolder(const String& path) {
  std::error_code error;
  fs::create_directory(PathOf(path), error);
  return FolderExists(path);
}

std::string PosixFileSystem::ReadFile(const String& path) const { return ReadWholeFile(path); }

std::string PosixFileSystem::ReadFileStart(const String& path, std::size_t count) const {
  return zi::ReadFileStart(path, count);
}

void PosixFileSystem::WriteFile(const String& path, const std::string& bytes) {
  FileStream out(path, OpenMode::Create);
  out.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

bool PosixFileSystem::CopyFileOver(const String& from, const String& to) {
  std::error_code error;
  return fs::copy_file(PathOf(from), PathOf(to), fs::copy_options::overwrite_existing, error) && !error;
}

bool PosixFileSystem::LinkOrCopyFile(const String& from, const String& to) {
  std::error_code error;
  // create_hard_link fails when the target name exists, so the old file goes first. A failed link,
  // for instance across volumes, falls back to a full copy.
  fs::remove(PathOf(to), error);
  fs::create_hard_link(PathOf(from), PathOf(to), error);
  return !error || CopyFileOver(from, to);
}

// Replaces an existing target file, but does not fall back to copying: a move to another file
// system returns false.
bool PosixFileSystem::MoveFileOver(const String& from, const String& to) {
  std::error_code error;
  fs::rename(PathOf(from), PathOf(to), error);
  return !error;
}

bool PosixFileSystem::RemoveEmptyFolder(const String& path) {
  std::error_code error;
  // is_empty is also true for a file of zero bytes, so the FolderExists test keeps such a file
  // from being removed here.
  return FolderExists(path) && fs::is_empty(PathOf(path), error) && fs::remove(PathOf(path), error);
}

bool PosixFileSystem::RemoveFile(const String& path) {
  std::error_code error;
  fs::remove(PathOf(path), error);
  return !FileExists(path);
}

}  // namespace zi
