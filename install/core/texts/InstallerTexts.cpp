// InstallerTexts.cpp — looking texts up in the current language's table, and filling in their arguments.
#include "install/core/texts/InstallerTexts.h"

#include <array>

namespace zi {
namespace {

// Set once at the start, before any window or message, on the one thread that shows them.
Language current = Language::English;

}  // namespace

// Affects only later calls of Text. Strings it has already returned are finished copies and keep
// the language they were built in. The write has no lock, so it relies on the single-thread rule
// stated at the variable.
void UseLanguage(Language language) { current = language; }
Language CurrentLanguage() { return current; }

// Maps a language to its table by a linear search over pairs, and falls back to English for a
// value that has no pair, so callers get a table for any Language value.
std::span<const TextEntry> TableOf(Language language) {
  using Table = std::span<const TextEntry> (*)();
  // The table functions are stored as pointers, so only the chosen one is called. The 7 must equal
  // the number of rows: with more rows the array does not compile, while with fewer the spare
  // pairs would hold a null function pointer. A new language needs both a row here and a larger
  // count.
  constexpr std::array<std::pair<Language, Table>, 7> kTables{{
      {Language::English, &EnglishTexts},
      {Language::German, &GermanTexts},
      {Language::French, &FrenchTexts},
      {Language::Spanish, &SpanishTexts},
      {Language::Japanese, &JapaneseTexts},
      {Language::ChineseSimplified, &ChineseSimplifiedTexts},
      {Language::Arabic, &ArabicTexts},
  }};
  for (const auto& [which, table] : kTables) {
    if (which == language) return table();
  }
  // Reached only when no pair matched, for example after an enumerator was added to Language
  // without a row above.
  return EnglishTexts();
}

const char16_t* OwnText(std::span<const TextEntry> table, TextId id) {
  for (const TextEntry& entry : table) {
    if (entry.Id == id) return entry.Text;
  }
  return nullptr;
}

const char16_t* TextIn(Language language, TextId id) { return TextFrom(TableOf(language), id); }

// Tries the given table, then the English one, then settles for an empty string, so the result is
// never null and can be turned into a StringView directly, as Text does.
const char16_t* TextFrom(std::span<const TextEntry> table, TextId id) {
  const char16_t* own = OwnText(table, id);
  // Only a null pointer counts as missing. An entry whose text is empty is returned as it is and
  // does not fall back to English.
  if (own) return own;
  const char16_t* english = OwnText(EnglishTexts(), id);
  return english ? english : u"";
}

// Copies the pattern in one pass from left to right, replacing "%" and a digit from 1 to 9 by the
// argument at that position. The same number may occur several times, and translations may use the
// numbers in any order. Inserted text is not scanned again, so a "%1" inside a file name stays as
// it is. For example, "%1: %2" with "a%2" and "b" gives "a%2: b".
String Fill(StringView pattern, std::initializer_list<StringView> arguments) {
  String text;
  // Only a starting size: arguments longer than their placeholders make the string grow further.
  text.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The zero stands in for the character after the last one, so a pattern ending in "%" is never
    // read past its end and keeps that "%".
    const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
    // "%1" gives index 0 and "%9" gives 8. A character below "1" wraps round to a huge value here,
    // which does no harm because the range test on the next line rejects it before the index is
    // used.
    const auto index = static_cast<size_t>(next - u'1');
    // A placeholder without a matching argument is left visible: "%2" with one argument stays
    // "%2". Only one digit is read, so "%10" means "%1" followed by "0". There is no escape for a
    // percent sign; "%%" comes out as two.
    if (pattern[i] == u'%' && next >= u'1' && next <= u'9' && index < arguments.size()) {
      text += arguments.begin()[index];
      // Skips the digit, while the loop's own increment moves past the "%". Without this the digit
      // would be copied after the argument.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// Looks up the pattern in the current language first and fills it afterwards, so a text taken from
// English by the fallback gets its arguments in the same way. The arguments must be in the order
// of the numbers, not in the order in which one language happens to mention them.
String Text(TextId id, std::initializer_list<StringView> arguments) { return Fill(TextIn(current, id), arguments); }

}  // namespace zi
