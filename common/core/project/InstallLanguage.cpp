// InstallLanguage.cpp — language codes and the Windows language ids they stand for.
#include "common/core/project/InstallLanguage.h"

#include <algorithm>
#include <array>

#include "common/core/TextCompare.h"

namespace zi {
namespace {

struct LanguageName {
  Language Which;
  StringView Code;
  std::uint16_t PrimaryId;  // PRIMARYLANGID of the Windows language ids that choose it
};

constexpr std::array<LanguageName, 7> kLanguages{{
    {Language::English, u"en", 0x09},
    {Language::German, u"de", 0x07},
    {Language::French, u"fr", 0x0C},
    {Language::Spanish, u"es", 0x0A},
    {Language::Japanese, u"ja", 0x11},
    {Language::ChineseSimplified, u"zh-Hans", 0x04},
    {Language::Arabic, u"ar", 0x01},
}};

constexpr std::array<Language, kLanguages.size()> kOrder = {
    Language::English,           Language::German, Language::French, Language::Spanish, Language::Japanese,
    Language::ChineseSimplified, Language::Arabic};

// The Chinese language ids written in simplified characters: "zh-Hans", the PRC, Singapore and plain "zh";
// Taiwan, Hong Kong, Macao and "zh-Hant" read traditional ones.
constexpr std::array<std::uint16_t, 4> kSimplifiedChinese = {0x0004, 0x0804, 0x1004, 0x7804};

}  // namespace

std::span<const Language> Languages() { return kOrder; }

StringView CodeOf(Language language) {
  for (const LanguageName& name : kLanguages) {
    if (name.Which == language) return name.Code;
  }
  return u"en";
}

std::optional<Language> FixedLanguage(StringView value) {
  for (const LanguageName& name : kLanguages) {
    if (CompareTextNoCase(value, name.Code) == 0) return name.Which;
  }
  return std::nullopt;
}

bool IsLanguageValue(StringView value) {
  return value.empty() || CompareTextNoCase(value, u"auto") == 0 || FixedLanguage(value).has_value();
}

Language LanguageOfUi(std::uint16_t languageId) {
  const auto primary = static_cast<std::uint16_t>(languageId & 0x3FF);
  const bool simplified =
      std::find(kSimplifiedChinese.begin(), kSimplifiedChinese.end(), languageId) != kSimplifiedChinese.end();
  if (primary == 0x04 && !simplified) return Language::English;
  for (const LanguageName& name : kLanguages) {
    if (name.PrimaryId == primary) return name.Which;
  }
  return Language::English;
}

Language LanguageToShow(StringView projectValue, std::uint16_t uiLanguageId) {
  return FixedLanguage(projectValue).value_or(LanguageOfUi(uiLanguageId));
}

bool IsRightToLeft(Language language) { return language == Language::Arabic; }

}  // namespace zi
