// AccessKey.h — the access key a control's caption marks with "&", as Windows draws it underlined.
#pragma once

#include <optional>

#include "common/core/Text.h"

namespace zi {

// The letter after the caption's first single "&", in lower case; "&&" stands for "&" itself. None for a
// caption without one.
std::optional<char16_t> AccessKeyOf(StringView caption);

// The caption as it is drawn and read out: every marking "&" taken out, "&&" left as one "&".
String ShownCaption(StringView caption);

}  // namespace zi
