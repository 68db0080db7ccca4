// WinPrompts.h — the core's questions and messages as modal message boxes and the folder dialog.
#pragma once

#include <windows.h>

#include "common/core/Prompts.h"

namespace zi {

class WinPrompts : public Prompts {
 public:
  // title: the application title shown on every message box.
  WinPrompts(HWND owner, String title) : owner_(owner), title_(std::move(title)) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  // Texts of a right-to-left language read from the right, aligned right.
  void ReadRightToLeft(bool rightToLeft) { reading_ = rightToLeft ? MB_RTLREADING | MB_RIGHT : 0; }

  void Show(MessageKind kind, const String& text) override;
  bool AskYesNo(const String& text) override;
  bool ChooseFolder(const String& title, String& folder) override;
  // A question with the buttons of type (MB_...); the button chosen (ID...).
  int Ask(const String& text, UINT type);

 private:
  HWND owner_;
  String title_;
  UINT reading_ = 0;
};

}  // namespace zi
