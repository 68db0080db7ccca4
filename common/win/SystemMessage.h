// SystemMessage.h — the system's own text for an error code.
#pragma once

#include <windows.h>

#include "common/core/Text.h"

namespace zi {

String SystemMessage(DWORD code);

}  // namespace zi
