// InstallLanguage.h — the languages the installer speaks, the project value that may fix one, and the
// choice from the user's Windows display language where it does not.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "common/core/Text.h"

namespace zi {

enum class Language { English, German, French, Spanish, Japanese, ChineseSimplified, Arabic };

std::span<const Language> Languages();

// "en", "de", "fr", "es", "ja", "zh-Hans", "ar": the project value that fixes the language.
StringView CodeOf(Language language);

// The project's value: empty or "auto" (the user's display language decides) or one of the codes,
// in any case.
bool IsLanguageValue(StringView value);
// The language a project value fixes; none for "auto", empty or an unknown code.
std::optional<Language> FixedLanguage(StringView value);

// The language for a Windows language id (LANGID); English where the installer has no texts for it.
// Chinese is written in simplified characters only for the mainland and Singapore.
Language LanguageOfUi(std::uint16_t languageId);

// The project's language where it fixes one, else the display language's.
Language LanguageToShow(StringView projectValue, std::uint16_t uiLanguageId);

bool IsRightToLeft(Language language);

}  // namespace zi
