// FileStream.cpp — the file stream over the C runtime's FILE, with wide names on Windows.
#include "FileStream.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "FileError.h"

namespace zi {
namespace {

std::FILE* OpenFile(const String& fileName, std::uint16_t mode) {
  const bool create = mode == fmCreate;
#ifdef _WIN32
  return _wfopen(reinterpret_cast<const wchar_t*>(fileName.c_str()), create ? L"wb" : L"rb");
#else
  return std::fopen(ToUtf8(fileName).c_str(), create ? "wb" : "rb");
#endif
}


String Reason() { return FromUtf8(std::strerror(errno)); }

}  // namespace

TFileStream::TFileStream(const String& fileName, std::uint16_t mode)
    : fileName_(fileName), file_(OpenFile(fileName, mode)) {
  if (!file_) {
    const String verb = mode == fmCreate ? u"Cannot create file " : u"Cannot open file ";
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

void ReplaceFile(const String& source, const String& target) {
  std::error_code error;
  std::filesystem::rename(std::filesystem::path(source), std::filesystem::path(target), error);
  if (error) {
    RemoveFileQuietly(source);
    throw FileError(u"Cannot create file " + Quoted(target) + u". " + FromUtf8(error.message()));
  }
}

void RemoveFileQuietly(const String& fileName) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(fileName), ignored);
}

}  // namespace zi
