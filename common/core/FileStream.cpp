// FileStream.cpp — the file stream over the C runtime's FILE, with wide names on Windows.
#include "FileStream.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "FileError.h"

namespace zi {
namespace {

#ifdef _WIN32
std::FILE* OpenFile(const String& fileName, std::uint16_t mode) {
  const wchar_t* name = reinterpret_cast<const wchar_t*>(fileName.c_str());
  if (mode != fmCreateNew) return _wfopen(name, mode == fmCreate ? L"wb" : L"rb");
  const int fd = _wopen(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (!file) _close(fd);
  return file;
}
#else
std::FILE* OpenFile(const String& fileName, std::uint16_t mode) {
  const char* how = mode == fmOpenRead ? "rb" : mode == fmCreate ? "wb" : "wbx";
  return std::fopen(ToUtf8(fileName).c_str(), how);
}
#endif

String Reason() { return FromUtf8(std::strerror(errno)); }

}  // namespace

TFileStream::TFileStream(const String& fileName, std::uint16_t mode)
    : fileName_(fileName), file_(OpenFile(fileName, mode)) {
  if (!file_) {
    const String verb = mode == fmOpenRead ? u"Cannot open file " : u"Cannot create file ";
    throw FileError(verb + Quoted(fileName) + u". " + Reason());
  }
}

std::int32_t TFileStream::Read(void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  const size_t n = std::fread(buffer, 1, static_cast<size_t>(count), file_.get());
  if (n < static_cast<size_t>(count) && std::ferror(file_.get())) {
    throw FileError(u"Cannot read file " + Quoted(fileName_) + u". " + Reason());
  }
  return static_cast<std::int32_t>(n);
}

std::int32_t TFileStream::Write(const void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  const size_t n = std::fwrite(buffer, 1, static_cast<size_t>(count), file_.get());
  if (n < static_cast<size_t>(count) || std::fflush(file_.get()) != 0) {
    throw FileError(u"Cannot write file " + Quoted(fileName_) + u". " + Reason());
  }
  return static_cast<std::int32_t>(n);
}

std::int64_t TFileStream::Size() {
  std::FILE* f = file_.get();
#ifdef _WIN32
  const std::int64_t here = _ftelli64(f);
  _fseeki64(f, 0, SEEK_END);
  const std::int64_t size = _ftelli64(f);
  _fseeki64(f, here, SEEK_SET);
#else
  const std::int64_t here = ftello(f);
  fseeko(f, 0, SEEK_END);
  const std::int64_t size = ftello(f);
  fseeko(f, here, SEEK_SET);
#endif
  return size;
}

void TFileStream::Seek(std::int64_t position) {
#ifdef _WIN32
  const int failed = _fseeki64(file_.get(), position, SEEK_SET);
#else
  const int failed = fseeko(file_.get(), static_cast<off_t>(position), SEEK_SET);
#endif
  if (failed != 0) throw FileError(u"Cannot seek in file " + Quoted(fileName_) + u". " + Reason());
}

std::int64_t TFileStream::Position() {
#ifdef _WIN32
  return _ftelli64(file_.get());
#else
  return ftello(file_.get());
#endif
}

std::string ReadWholeFile(const String& fileName) {
  TFileStream stream(fileName, fmOpenRead);
  if (stream.Size() > INT32_MAX) throw FileError(u"File " + Quoted(fileName) + u" is too large to read.");
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  const std::int32_t n = stream.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  bytes.resize(static_cast<size_t>(n));
  return bytes;
}

}  // namespace zi

namespace zi {

bool ReplaceThroughAside(const String& target, const std::function<bool()>& move) {
  namespace fs = std::filesystem;
  const fs::path to(target), aside(target + u".replaced");
  std::error_code error;
  fs::remove(aside, error);
  const bool stepped = fs::is_regular_file(to, error) && (fs::rename(to, aside, error), !error);
  const bool moved = move();
  if (stepped) {
    std::error_code ignored;
    if (moved) {
      fs::remove(aside, ignored);
    } else {
      fs::rename(aside, to, ignored);
    }
  }
  return moved;
}

void ReplaceFile(const String& source, const String& target) {
  std::error_code error;
  const auto rename = [&] {
    std::filesystem::rename(std::filesystem::path(source), std::filesystem::path(target), error);
    return !error;
  };
  if (!ReplaceThroughAside(target, rename)) {
    RemoveFileQuietly(source);
    throw FileError(u"Cannot create file " + Quoted(target) + u". " + FromUtf8(error.message()));
  }
}

void RemoveFileQuietly(const String& fileName) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(fileName), ignored);
}

}  // namespace zi
