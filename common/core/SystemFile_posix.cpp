// SystemFile_posix.cpp — the native file calls: descriptors opened by UTF-8 names.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "SystemFile.h"

namespace zi {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the process's umask, as fopen creates files

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read:
      return O_RDONLY;
    case OpenMode::Create:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::CreateNew:
      return O_WRONLY | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

const char16_t kPathSeparator = u'/';

std::optional<SystemFile> SystemFile::Open(const String& name, OpenMode mode) {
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
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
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
  return ::close(Descriptor(std::exchange(handle_, kClosed))) == 0;
}

String SystemErrorText() { return FromUtf8(std::strerror(errno)); }

void RemoveFileQuietly(const String& fileName) { ::unlink(ToUtf8(fileName).c_str()); }

}  // namespace zi
