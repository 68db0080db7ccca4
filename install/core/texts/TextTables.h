// TextTables.h — one table of texts per language, each in its own file; a text a table lacks is English.
#pragma once

#include <span>

#include "install/core/texts/TextId.h"

namespace zi {

struct TextEntry {
  TextId Id;
  const char16_t* Text;
};

std::span<const TextEntry> EnglishTexts();
std::span<const TextEntry> GermanTexts();
std::span<const TextEntry> FrenchTexts();
std::span<const TextEntry> SpanishTexts();
std::span<const TextEntry> JapaneseTexts();
std::span<const TextEntry> ChineseSimplifiedTexts();
std::span<const TextEntry> ArabicTexts();

}  // namespace zi
