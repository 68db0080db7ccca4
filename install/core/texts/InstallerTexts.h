// InstallerTexts.h — the texts of the language the installer speaks in this process, chosen once at its start.
#pragma once

#include <initializer_list>
#include <span>

#include "common/core/project/InstallLanguage.h"
#include "install/core/texts/TextTables.h"

namespace zi {

// The process speaks English until told otherwise.
void UseLanguage(Language language);
Language CurrentLanguage();

std::span<const TextEntry> TableOf(Language language);
// A table's own text for id; none where it lacks one.
const char16_t* OwnText(std::span<const TextEntry> table, TextId id);
// The table's text for id, English where it lacks one.
const char16_t* TextFrom(std::span<const TextEntry> table, TextId id);
// language's text for id, English where its table lacks one.
const char16_t* TextIn(Language language, TextId id);

// The current language's text, "%1" to "%9" replaced by the arguments in their order.
String Text(TextId id, std::initializer_list<StringView> arguments = {});
String Fill(StringView pattern, std::initializer_list<StringView> arguments);

}  // namespace zi
