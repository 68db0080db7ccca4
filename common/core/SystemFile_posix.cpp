// SystemFile_posix.cpp — the native file calls: descriptors opened by UTF-8 names.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <utility>

#include "common/core/SystemFile.h"

namespace zi {
namespace {

// Carries out the file calls on POSIX descriptors, converting UTF-16 names to UTF-8 for each call
// that takes one. Open yields a SystemFile that owns one descriptor; its reads, writes and
// in-kernel copies loop until the count is met, since one system call may move fewer bytes. The
// free functions work on paths instead, and RestoreStamp takes its mode from ModeFor and its times
// from ToTimespec. After a failure the reason sits in errno, so it must be read before another
// call replaces it.
constexpr mode_t kNewFileMode = 0666;  // less the process's umask, as fopen creates files
constexpr mode_t kNewFolderMode = 0777;  // less the umask, as std::filesystem creates folders

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read:
      return O_RDONLY;
    case OpenMode::Create:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::CreateNew:
      return O_WRONLY | O_CREAT | O_EXCL;
    case OpenMode::CreateNotLink:
      // O_NOFOLLOW makes the open itself fail on a link in the last path component, so O_TRUNC
      // never reaches the link's target.
      return O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW;
  }
  return O_RDONLY;
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;  // 1970-01-01 as a FILETIME
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

timespec ToTimespec(const StoredTime& time) {
  // UTIME_OMIT tells utimensat to leave that time alone; ticks above INT64_MAX would turn negative
  // in the cast below.
  if (!time.IsStored() || time.ticks > INT64_MAX) return {0, UTIME_OMIT};
  const std::int64_t sinceEpoch = static_cast<std::int64_t>(time.ticks) - kUnixEpochTicks;
  std::int64_t seconds = sinceEpoch / kTicksPerSecond, ticks = sinceEpoch % kTicksPerSecond;
  // Division truncates toward zero, but tv_nsec may not be negative. Half a second before 1970 is
  // -5,000,000 ticks: seconds 0 and ticks -5,000,000 become -1 and 5,000,000.
  if (ticks < 0) {
    ticks += kTicksPerSecond;
    --seconds;
  }
  // A tick is 100 ns, so only the last two digits of nanoseconds add detail; the sum peaks at
  // 999,999,999.
  return {static_cast<time_t>(seconds), static_cast<long>(ticks * 100 + time.nanoseconds % 100)};
}

// The mode the stamp asks for, or nothing. A folder keeps its owner's rights, so that a later
// extraction can still write into it; a folder is never made read-only.
std::optional<mode_t> ModeFor(const FileStamp& stamp, const struct stat& now) {
  const bool folder = S_ISDIR(now.st_mode);
  // The mask drops set-id and sticky bits from the stored mode. A stored 0555 gives a file 0555
  // but a folder 0755.
  if (stamp.mode) return static_cast<mode_t>(*stamp.mode & 0777) | (folder ? S_IRWXU : 0);
  const bool readOnly = stamp.attributes && (*stamp.attributes & kAttributeReadOnly);
  // Starts from the present mode and removes write permission for everyone, so 0644 becomes 0444.
  if (readOnly && !folder) return static_cast<mode_t>(now.st_mode & 07777 & ~kWriteBits);
  return std::nullopt;
}

}  // namespace

const char16_t kPathSeparator = u'/';
const bool kCopiesInSystem = true;

std::optional<SystemFile> SystemFile::Open(const String& name, OpenMode mode) {
  // O_CLOEXEC keeps the descriptor from leaking into programs this process starts.
  const int fd = ::open(ToUtf8(name).c_str(), OpenFlags(mode) | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return std::nullopt;
  return SystemFile(fd);
}

std::optional<std::size_t> SystemFile::Read(void* buffer, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(Descriptor(handle_), bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // An error after some bytes were read still returns nothing, although the file position has
    // already moved past them.
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool SystemFile::Write(const void* data, std::size_t count) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(Descriptor(handle_), bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, as retrying a write that makes no progress could loop forever.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// Errors by which the kernel says it cannot copy between these files, not that it failed.
bool KernelCannotCopy(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
}

}  // namespace

std::optional<std::uint64_t> SystemFile::CopyInSystem(SystemFile& target, std::uint64_t count) {
  constexpr std::uint64_t kLargestCall = 1u << 30;
  std::uint64_t done = 0;
  while (done < count) {
    // Null offsets make the kernel use and advance both files' own positions, so a fallback copy
    // can go on from there.
    const ssize_t n = ::copy_file_range(Descriptor(handle_), nullptr, Descriptor(target.handle_), nullptr,
                                        static_cast<std::size_t>(std::min(count - done, kLargestCall)), 0);
    if (n < 0 && errno == EINTR) continue;
    // A refusal before the first byte returns 0, which sends the caller to its buffer. The same
    // error after some bytes were copied is a real failure and returns nothing.
    if (n < 0 && done == 0 && KernelCannotCopy(errno)) break;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::uint64_t>(n);
  }
  return done;
}

bool SystemFile::Seek(std::uint64_t position) {
  return ::lseek(Descriptor(handle_), static_cast<off_t>(position), SEEK_SET) >= 0;
}

std::optional<std::uint64_t> SystemFile::Position() const {
  const off_t here = ::lseek(Descriptor(handle_), 0, SEEK_CUR);
  if (here < 0) return std::nullopt;
  return static_cast<std::uint64_t>(here);
}

std::optional<std::uint64_t> SystemFile::Size() const {
  struct stat status {};
  if (::fstat(Descriptor(handle_), &status) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

bool SystemFile::Close() {
  if (handle_ == kClosed) return true;
  // The handle is marked closed before the call, even if that fails, so the destructor cannot
  // close a descriptor number that has since been reused.
  return ::close(Descriptor(std::exchange(handle_, kClosed))) == 0;
}

String SystemErrorText() { return FromUtf8(std::strerror(errno)); }

std::uint32_t LastSystemError() { return static_cast<std::uint32_t>(errno); }

void SetLastSystemError(std::uint32_t code) { errno = static_cast<int>(code); }

String SystemErrorCause(std::uint32_t code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT:
      return u"the disk is full";
    case EACCES:
    case EPERM:
    case EROFS:
      return u"access is denied";
    default:
      return FromUtf8(std::strerror(static_cast<int>(code)));
  }
}

ItemKind KindOf(const String& path) {
  struct stat status {};
  if (::lstat(ToUtf8(path).c_str(), &status) != 0) return ItemKind::Missing;
  if (S_ISLNK(status.st_mode)) return ItemKind::Link;
  if (S_ISDIR(status.st_mode)) return ItemKind::Folder;
  return S_ISREG(status.st_mode) ? ItemKind::File : ItemKind::Other;
}

bool IsFolder(const String& path) {
  // stat follows a link, unlike the lstat in KindOf, so a link to a folder counts as a folder
  // here.
  struct stat status {};
  return ::stat(ToUtf8(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool CreateOneFolder(const String& path) { return ::mkdir(ToUtf8(path).c_str(), kNewFolderMode) == 0; }

bool RenameOver(const String& from, const String& to) {
  return ::rename(ToUtf8(from).c_str(), ToUtf8(to).c_str()) == 0;
}

void RemoveFileQuietly(const String& fileName) { ::unlink(ToUtf8(fileName).c_str()); }

void RestoreStamp(const String& path, const FileStamp& stamp) {
  const std::string name = ToUtf8(path);
  struct stat now {};
  if (::fstatat(AT_FDCWD, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return;
  // Leaves links, devices, pipes and sockets untouched.
  if (!S_ISREG(now.st_mode) && !S_ISDIR(now.st_mode)) return;
  if (const std::optional<mode_t> mode = ModeFor(stamp, now)) {
    ::fchmodat(AT_FDCWD, name.c_str(), *mode, AT_SYMLINK_NOFOLLOW);
  }
  if (!stamp.modified.IsStored() && !stamp.accessed.IsStored()) return;
  // utimensat expects the access time first and the modification time second.
  const timespec times[2] = {ToTimespec(stamp.accessed), ToTimespec(stamp.modified)};
  ::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

bool MakeReplaceable(const String& path) {
  // Declared first, so it is destroyed last and puts errno back after everything below, on every
  // return path.
  const KeepSystemError keep;
  const std::string name = ToUtf8(path);
  struct stat now {};
  if (::fstatat(AT_FDCWD, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return false;
  // A file its owner can already write needs no change, and false tells the caller that nothing
  // was altered.
  if (!S_ISREG(now.st_mode) || (now.st_mode & S_IWUSR)) return false;
  return ::fchmodat(AT_FDCWD, name.c_str(), (now.st_mode & 07777) | S_IWUSR, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace zi
