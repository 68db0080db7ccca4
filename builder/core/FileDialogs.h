// FileDialogs.h — the file-open and file-save dialogs, behind an interface.
#pragma once

#include "common/core/Text.h"

namespace zi {

struct FileDialogOptions {
  const char16_t* Filter;  // "Description|*.ext"
  const char16_t* DefaultExt;
  bool PicturePreview;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file's full path, starting from an empty name; empty when cancelled.
  virtual String ChooseOpenFile(const FileDialogOptions& options) = 0;
  virtual String ChooseSaveFile(const FileDialogOptions& options) = 0;
};

}  // namespace zi
