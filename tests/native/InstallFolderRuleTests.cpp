// InstallFolderRuleTests.cpp — the one rule for install folders: normal form, refusals, path names.
#include <gtest/gtest.h>

#include "common/core/InstallFolderRule.h"

namespace zi {
namespace {

// Tests which folders an install may use, in three steps: the normal form of a path, the refusal
// of a full path, and the check of a path name meant to go below Program Files. These two
// protected folders are the only outside input of CheckInstallFolder, so the results do not depend
// on the machine that runs the tests.
const ProtectedFolders kSystem{u"C:\\Windows\\", u"C:\\Program Files\\"};

TEST(InstallFolderRule, TheNormalFormHasOneSeparatorBetweenLevelsAndNoneAtTheEnd) {
  // A drive root keeps its backslash, because C: alone would mean the current folder of that
  // drive.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"C:\\apps\\Trail\\", u"C:\\apps\\Trail"},
      {u"C:/apps//x/", u"C:\\apps\\x"},
      {u"D:\\a\\\\\\b\\\\", u"D:\\a\\b"},
      {u"C:\\", u"C:\\"},
      {u"C:\\\\", u"C:\\"},
      {u"C:\\Program Files\\Paint", u"C:\\Program Files\\Paint"},
  };
  for (const auto& [given, normal] : cases) EXPECT_EQ(NormalInstallFolder(given), normal) << ToUtf8(given);
}

TEST(InstallFolderRule, RefusesWhatNoInstallMayTake) {
  using R = InstallFolderRefusal;
  // No value means accepted. The Windows folder is refused with all below it, Program Files only
  // by itself. Names are compared by whole levels and without case, so WindowsApps passes. A level
  // ending in a dot or space is a bad name, since Windows drops such endings and "Windows." would
  // reach the Windows folder.
  const std::pair<const char16_t*, std::optional<R>> cases[] = {
      {u"C:\\Program Files\\Paint", std::nullopt},
      {u"c:\\program files\\Paint\\", std::nullopt},
      {u"C:\\WindowsApps\\Paint", std::nullopt},
      {u"D:\\Tools", std::nullopt},
      {u"Apps\\Paint", R::NotFullPath},
      {u"\\\\server\\share\\Paint", R::NotFullPath},
      {u"C:Paint", R::NotFullPath},
      {u"C:\\", R::DriveRoot},
      {u"d:/", R::DriveRoot},
      {u"C:\\Windows", R::WindowsFolder},
      {u"C:\\WINDOWS\\", R::WindowsFolder},
      {u"c:\\windows\\System32\\Paint", R::WindowsFolder},
      {u"C:\\Program Files", R::ProgramFiles},
      {u"C:\\PROGRAM FILES\\", R::ProgramFiles},
      {u"C:\\Windows.\\Paint", R::BadName},
      {u"C:\\Paint \\x", R::BadName},
      {u"C:\\a\\..\\Windows", R::BadName},
      {u"C:\\a\\.\\b", R::BadName},
      {u"C:\\Pa?nt", R::BadName},
      {u"C:\\a:b", R::BadName},
      {u"C:\\x\\NUL", R::DeviceName},
      {u"C:\\com1.txt\\Paint", R::DeviceName},
  };
  for (const auto& [folder, refusal] : cases) EXPECT_EQ(CheckInstallFolder(folder, kSystem), refusal) << ToUtf8(folder);
  EXPECT_EQ(InstallFolderMessage(u"C:\\windows", InstallFolderRefusal::WindowsFolder),
            u"\"C:\\windows\" is the Windows folder or a folder inside it.");
}

TEST(InstallFolderRule, APathNameNamesAFolderBelowProgramFilesAndNothingElse) {
  // Several levels and either separator are fine, but a drive, a leading separator, a climbing
  // level or a blank name is not.
  const std::pair<const char16_t*, bool> cases[] = {
      {u"Paint", true},
      {u"Zolta\\Paint", true},
      {u"Zolta/Paint\\", true},
      {u"..\\..\\windows\\Temp\\HO", false},
      {u"Zolta\\..\\..\\Windows", false},
      {u"C:\\Paint", false},
      {u"\\Paint", false},
      {u"NUL", false},
      {u"Zolta\\aux.txt", false},
      {u"Paint.", false},
      {u" ", false},
      {u"Pa*nt", false},
      {u"Pa:nt", false},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(IsSafePathName(name), safe) << ToUtf8(name);
}

}  // namespace
}  // namespace zi
