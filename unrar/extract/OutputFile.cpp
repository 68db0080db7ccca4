// OutputFile.cpp — output files and their folders; writes go straight to the system.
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
  const std::filesystem::path file(path);
  if (file.has_parent_path() && !CreateFolders(file.parent_path().u16string())) return nullptr;
  std::optional<SystemFile> created = SystemFile::Open(path, OpenMode::Create);
  // A file extracted before with its read-only (or hidden or system) attribute is replaced all the same.
  if (!created && MakeReplaceable(path)) created = SystemFile::Open(path, OpenMode::Create);
  if (!created) return nullptr;
  return std::make_unique<OutputFile>(std::move(*created));
}

}  // namespace zi::unrar
