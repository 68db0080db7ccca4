// OutputFile.cpp — unbuffered writes over the C runtime's FILE, wide names on Windows.
#include "OutputFile.h"

#include <filesystem>
#include <system_error>

namespace zi::unrar {
namespace {

std::FILE* OpenForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

}  // namespace

bool CreateFolders(const String& path) {
  std::error_code error;
  const std::filesystem::path folder(path);
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

void RemoveFileQuietly(const String& path) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(path), ignored);
}

std::unique_ptr<OutputFile> OutputFile::Create(const String& path) {
  const std::filesystem::path file(path);
  if (file.has_parent_path() && !CreateFolders(file.parent_path().u16string())) return nullptr;
  std::FILE* f = OpenForWriting(file);
  if (!f) return nullptr;
  // Data comes in large chunks; the stream's own buffer would only add a copy.
  std::setvbuf(f, nullptr, _IONBF, 0);
  return std::make_unique<OutputFile>(f);
}

bool OutputFile::Write(const void* data, std::size_t size) { return std::fwrite(data, 1, size, file_.get()) == size; }

bool OutputFile::Close() {
  const bool ok = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
  return std::fclose(file_.release()) == 0 && ok;
}

}  // namespace zi::unrar
