// OutputFile.cpp — output files and the caller's folders; writes go straight to the system.
#include "unrar/extract/OutputFile.h"

#include <filesystem>
#include <system_error>

namespace zi::unrar {

bool CreateFolders(const String& path) {
  std::error_code error;
  const std::filesystem::path folder(path);
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

std::unique_ptr<OutputFile> OutputFile::Create(const String& path) {
  std::optional<SystemFile> created = SystemFile::Open(path, OpenMode::CreateNotLink);
  // A file extracted before with its read-only (or hidden or system) attribute is replaced all the same.
  if (!created && MakeReplaceable(path)) created = SystemFile::Open(path, OpenMode::CreateNotLink);
  if (!created) return nullptr;
  return std::make_unique<OutputFile>(std::move(*created));
}

}  // namespace zi::unrar
