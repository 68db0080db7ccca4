// FileDialogs.h — the file-open and file-save dialogs, behind an interface.
#pragma once

#include "Text.h"

namespace zi {

struct FileDialogSpec {
  const char16_t* Filter;  // "Description|*.ext"
  const char16_t* DefaultExt;
  bool PicturePreview;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file's full path, starting from an empty name; empty when cancelled.
  virtual String ChooseOpenFile(const FileDialogSpec& spec) = 0;
  virtual String ChooseSaveFile(const FileDialogSpec& spec) = 0;
};

}  // namespace zi
