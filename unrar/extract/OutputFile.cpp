// OutputFile.cpp — output files; writes go straight to the system.
#include "unrar/extract/OutputFile.h"

namespace zi::unrar {

std::unique_ptr<OutputFile> OutputFile::Create(const String& path) {
  std::optional<SystemFile> created = SystemFile::Open(path, OpenMode::CreateNotLink);
  // A file extracted before with its read-only (or hidden or system) attribute is replaced all the same.
  if (!created && MakeReplaceable(path)) created = SystemFile::Open(path, OpenMode::CreateNotLink);
  if (!created) return nullptr;
  return std::make_unique<OutputFile>(std::move(*created));
}

}  // namespace zi::unrar
