// WinFileDialogs.h — the builder's file-open and file-save dialogs over the common dialogs.
#pragma once

#include <windows.h>

#include "builder/core/FileDialogs.h"

namespace zi {

class WinFileDialogs : public FileDialogs {
 public:
  void SetOwner(HWND owner) { owner_ = owner; }
  String ChooseOpenFile(const FileDialogOptions& options) override;
  String ChooseSaveFile(const FileDialogOptions& options) override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace zi
