// SystemMessage.h — the system's own text for an error code.
#pragma once

#include <windows.h>

#include "Text.h"

namespace zi {

String SystemMessage(DWORD code);

}  // namespace zi
