// ArchiveChoices.cpp — sorting archive names into the drop-down lists by extension.
#include "builder/core/ArchiveChoices.h"

#include <algorithm>

#include "builder/core/InstallerProject.h"
#include "common/core/EntryNames.h"

namespace zi {

// Decides from a name's extension which drop-down lists it belongs in. ArchiveChoicesOf drops the
// folders, then files the other names by what UpperExtension returns, so one name can land in
// several lists.
String UpperExtension(const String& name) {
  const size_t dot = name.find_last_of(u".\\:");
  // When a separator comes after the last dot the name has no extension: "v1.2\readme" gives an
  // empty string, "v1.2\a.exe" gives ".EXE".
  if (dot == String::npos || name[dot] != u'.') return {};
  String extension = name.substr(dot);
  std::ranges::transform(extension, extension.begin(), [](char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
  });
  return extension;
}

ArchiveChoices ArchiveChoicesOf(const StringList& archiveFileList, const StringList& folderNames) {
  ArchiveChoices choices;
  for (const String& name : archiveFileList) {
    if (std::ranges::find(folderNames, name) != folderNames.end()) continue;
    choices.AllNames.push_back(name);
    const String extension = UpperExtension(name);
    if (extension == u".EXE") choices.ExeNames.push_back(name);
    if (extension == u".EXE" && !SameEntryName(name, kUninstallerFileName)) choices.ProgramNames.push_back(name);
    if (extension == u".ICO") choices.IconNames.push_back(name);
  }
  return choices;
}

}  // namespace zi
