// Prompts.h — how the core asks and tells the user: modal messages and the folder dialog.
#pragma once

#include "common/core/Text.h"

namespace zi {

enum class MessageKind { Error, Warning, Information };

class Prompts {
 public:
  virtual ~Prompts() = default;
  // A message with an OK button.
  virtual void Show(MessageKind kind, const String& text) = 0;
  // A confirmation with Yes and No; true for Yes.
  virtual bool AskYesNo(const String& text) = 0;
  // True, with folder set, when a folder was chosen; the choice starts at folder's nearest one that
  // exists, or where the last choice was left when folder is empty.
  virtual bool ChooseFolder(const String& title, String& folder) = 0;
};

}  // namespace zi
