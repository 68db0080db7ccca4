// MainProgram.cpp — which names the main program may have.
#include "common/core/project/MainProgram.h"

#include "common/core/EntryNames.h"
#include "common/core/TextCompare.h"

namespace zi {

bool IsMainProgramName(StringView name) {
  constexpr StringView kProgram = u".exe";
  return CheckEntryName(name) == EntryNameVerdict::Safe && name.size() > kProgram.size() &&
         SameNameNoCase(name.substr(name.size() - kProgram.size()), kProgram);
}

}  // namespace zi
