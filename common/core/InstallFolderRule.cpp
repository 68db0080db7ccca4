// InstallFolderRule.cpp — normal form, the refusals and their texts.
#include "common/core/InstallFolderRule.h"

#include <algorithm>

#include "common/core/EntryNames.h"
#include "common/core/FolderRules.h"
#include "common/core/TextCompare.h"

namespace zi {
namespace {

constexpr StringView kForbiddenInNames = u"<>:\"|?*";

struct RefusalText {
  InstallFolderRefusal Refusal;
  const char16_t* Sentence;  // after the quoted folder
};

const RefusalText kRefusalTexts[] = {
    {InstallFolderRefusal::NotFullPath, u"is not a full path such as C:\\Program Files\\Application"},
    {InstallFolderRefusal::BadName, u"is not a folder name Windows accepts"},
    {InstallFolderRefusal::DeviceName, u"names a device, not a folder"},
    {InstallFolderRefusal::DriveRoot, u"is the root folder of a drive"},
    {InstallFolderRefusal::WindowsFolder, u"is the Windows folder or a folder inside it"},
    {InstallFolderRefusal::ProgramFiles, u"is the Program Files folder itself"},
};

const RefusalText& TextOf(InstallFolderRefusal refusal) {
  return *std::find_if(std::begin(kRefusalTexts), std::end(kRefusalTexts),
                       [refusal](const RefusalText& t) { return t.Refusal == refusal; });
}

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Windows drops a level's trailing dots and blanks, so "Windows." opens "Windows".
bool IsAcceptedLevel(StringView level) {
  if (level.empty() || level.back() == u'.' || level.back() == u' ') return false;
  return std::none_of(level.begin(), level.end(),
                      [](char16_t c) { return c < 32 || kForbiddenInNames.find(c) != StringView::npos; });
}

bool SameFolder(StringView a, StringView b) { return SameNameNoCase(a, b); }

// Whether folder is inside (or is) the protected one; both in normal form.
bool IsWithin(StringView folder, StringView outer, bool below) {
  if (outer.empty()) return false;
  if (SameFolder(folder, outer)) return true;
  return below && folder.size() > outer.size() && folder[outer.size()] == u'\\' &&
         SameFolder(folder.substr(0, outer.size()), outer);
}

// The levels below the drive's root; none for the root itself.
std::vector<StringView> LevelsBelowRoot(StringView normal) {
  if (normal.size() <= 3) return {};
  return PathLevels(normal.substr(3));
}

}  // namespace

String NormalInstallFolder(StringView folder) {
  String out;
  out.reserve(folder.size());
  for (const char16_t c : folder) {
    const char16_t d = IsPathSeparator(c) ? u'\\' : c;
    if (d == u'\\' && !out.empty() && out.back() == u'\\') continue;
    out.push_back(d);
  }
  while (!out.empty() && out.back() == u'\\' && !(out.size() == 3 && out[1] == u':')) out.pop_back();
  return out;
}

std::optional<InstallFolderRefusal> CheckInstallFolder(StringView folder, const ProtectedFolders& protectedFolders) {
  const String normal = NormalInstallFolder(folder);
  if (normal.size() < 3 || !IsDriveLetter(normal[0]) || normal[1] != u':' || normal[2] != u'\\') {
    return InstallFolderRefusal::NotFullPath;
  }
  const std::vector<StringView> levels = LevelsBelowRoot(normal);
  if (levels.empty()) return InstallFolderRefusal::DriveRoot;
  if (!std::all_of(levels.begin(), levels.end(), IsAcceptedLevel)) return InstallFolderRefusal::BadName;
  if (std::any_of(levels.begin(), levels.end(), IsDeviceName)) return InstallFolderRefusal::DeviceName;
  if (IsWithin(normal, NormalInstallFolder(protectedFolders.Windows), true)) {
    return InstallFolderRefusal::WindowsFolder;
  }
  if (IsWithin(normal, NormalInstallFolder(protectedFolders.ProgramFiles), false)) {
    return InstallFolderRefusal::ProgramFiles;
  }
  return std::nullopt;
}

String InstallFolderMessage(StringView folder, InstallFolderRefusal refusal) {
  String message = u"\"";
  message.append(folder).append(u"\" ").append(TextOf(refusal).Sentence).append(u".");
  return message;
}

bool IsSafePathName(StringView pathName) {
  if (CheckEntryName(pathName) != EntryNameVerdict::Safe) return false;
  const String normal = NormalInstallFolder(pathName);
  const std::vector<StringView> levels = PathLevels(normal);
  return std::all_of(levels.begin(), levels.end(), IsAcceptedLevel);
}

}  // namespace zi
