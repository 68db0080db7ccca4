// UsageBox.h — the usage box's text, laid out for the font message boxes draw in.
#pragma once

#include "common/core/Text.h"

namespace zi {

String UsageBoxText();

}  // namespace zi
