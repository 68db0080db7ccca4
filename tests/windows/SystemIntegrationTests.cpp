// SystemIntegrationTests.cpp — shortcuts, program groups, associations and the uninstall entry on the real
// Wine registry and file system, read back through the registry and IShellLinkW.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include "common/core/FileStream.h"
#include "common/win/ComPtr.h"
#include "common/win/RegistryKey.h"
#include "install/core/run/RunServices.h"
#include "install/core/run/ShortcutRules.h"
#include "install/win/FileAssociations.h"
#include "install/win/ShellShortcuts.h"
#include "install/win/UninstallRegistration.h"
#include "install/win/WinSystemIntegration.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/WinTestSupport.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

// Registers uninstall entries, file types and shortcuts through the installer's own functions,
// reads them back through the registry and the shell, then takes them away again. Removal is
// handed the same names and paths as creation, because what an entry or link points to decides
// whose it is. The tests write to the real registry and the common Programs folder, so they share
// state: file types carry a different extension in each test, while the ZoltaPaintTest entry is
// reused and has to be removed by each test that makes it.
const RegistryPlace kMachine = UninstallPlace(InstallScope::AllUsers);
const RegistryPlace kClasses = FileTypesPlace(InstallScope::AllUsers);

// Asks for the type alone, without a data buffer. It starts as REG_NONE, so a lookup that sets
// nothing matches neither type the tests expect.
DWORD ValueType(HKEY root, const String& path, const String& name) {
  DWORD type = REG_NONE;
  RegGetValueW(root, W(path), W(name), RRF_RT_ANY, &type, nullptr, nullptr);
  return type;
}

bool KeyExists(HKEY root, const String& path) { return RegistryKey::Open(root, path, KEY_READ).IsOpen(); }

// One byte is enough where only the file's existence matters; the temporary stream ends with the
// statement.
void Touch(const String& file) { FileStream(file, OpenMode::Create).Write("x", 1); }

// The uninstaller and icon are bare file names here; registration is expected to put the install
// folder before them.
InstallerRecords PaintRecords(const String& installPath) {
  InstallerRecords r;
  r.Application.ApplicationName = u"Paint";
  r.Application.PathName = installPath;
  r.Application.UninstallKey = u"Paint.key";
  r.AppicationSize = 7;  // with the archive: the entry shows only what stays
  // 3,145,628 bytes is just under 3072 KB, so a size rounded down would read 3071 and fail the
  // test.
  r.InstalledBytes = 3 * 1024 * 1024 - 100;
  r.PublishDetails[KeyNameRow] = u"ZoltaPaintTest";
  r.PublishDetails[DisplayNameRow] = u"Zolta Paint";
  r.PublishDetails[UninstallStringRow] = u"Uninstall.Exe";
  r.PublishDetails[DisplayIconRow] = u"app.ico";
  r.PublishDetails[PublisherRow] = u"Zolta";
  r.PublishDetails[CommentsRow] = u"A paint program";
  r.Items.ProgramGroups[0] = {u"Zolta Test Group", u"Paint", u"App.exe"};
  r.Items.ProgramGroups[1] = {u"Zolta Test Group", u"Read me", u"ReadMe.txt"};
  return r;
}

TEST(UninstallEntry, ValuesNamesAndTypesReadBack) {
  const InstallerRecords r = PaintRecords(u"C:\\Program Files\\Zolta Paint");
  const String path = String(kUninstallRoot) + u"ZoltaPaintTest";
  RegisterUninstall(kMachine, r, r.Application.PathName);
  // A subkey the installer did not make: unregistering must remove the entry with everything below
  // it.
  RegistryKey::Create(HKEY_LOCAL_MACHINE, path + u"\\Written by the program");
  {
    // The enclosing block closes this handle before the entry is unregistered.
    const RegistryKey key = RegistryKey::Open(HKEY_LOCAL_MACHINE, path, KEY_READ);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(key.GetString(u"DisplayName"), u"Zolta Paint");
    // The path contains spaces, so the quotes keep it one argument; /quiet has to stand outside
    // them. Registry value names ignore case.
    EXPECT_EQ(key.GetString(u"Uninstallstring"), u"\"C:\\Program Files\\Zolta Paint\\Uninstall.Exe\"");
    EXPECT_EQ(key.GetString(u"QuietUninstallString"), u"\"C:\\Program Files\\Zolta Paint\\Uninstall.Exe\" /quiet");
    EXPECT_EQ(key.GetDword(u"Size"), 3072u);
    EXPECT_EQ(key.GetDword(u"EstimatedSize"), 3072u);
    EXPECT_EQ(key.GetDword(u"SlowInfoCache"), 1u);
    EXPECT_EQ(key.GetString(u"DisplayIcon"), u"C:\\Program Files\\Zolta Paint\\app.ico");
    EXPECT_EQ(key.GetString(u"Publisher"), u"Zolta");
    EXPECT_EQ(key.GetString(u"Comments"), u"A paint program");
    EXPECT_FALSE(key.GetString(u"ProductID")) << "empty details are not written at all";
    // The nine are the values read above, from DisplayName to Comments; the count catches any
    // extra one.
    EXPECT_EQ(key.ValueCount(), 9u);
  }
  EXPECT_EQ(ValueType(HKEY_LOCAL_MACHINE, path, u"DisplayName"), static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(ValueType(HKEY_LOCAL_MACHINE, path, u"Size"), static_cast<DWORD>(REG_DWORD));

  // Key Name and records match, but the folder does not, and that alone must keep the entry.
  EXPECT_FALSE(UnregisterUninstall(kMachine, r, u"C:\\Program Files\\Elsewhere")) << "another install's entry";
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, path));
  EXPECT_TRUE(UnregisterUninstall(kMachine, r, r.Application.PathName));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, path));
}

// Two products under one Key Name: the second cannot take the entry while the first's
// uninstaller is there, and takes it over once that is gone.
TEST(UninstallEntry, AnotherInstallsEntryIsRefusedWhileItsUninstallerIsThere) {
  test::WinTempFolder first;
  // The folder is passed separately to each call below, so the path in the records must not
  // matter.
  const InstallerRecords r = PaintRecords(u"unused");
  const String path = String(kUninstallRoot) + u"ZoltaPaintTest";
  // Drops the trailing separator, so that joining with "\\Uninstall.Exe" gives a single backslash.
  const String firstFolder = first.Path().substr(0, first.Path().size() - 1);
  Touch(firstFolder + u"\\Uninstall.Exe");
  RegisterUninstall(kMachine, r, firstFolder);
  EXPECT_THROW(RegisterUninstall(kMachine, r, u"C:\\Program Files\\Second Paint"), SystemError);
  // The refused attempt must leave the first install's command as it was, not half overwritten.
  EXPECT_EQ(RegistryKey::Open(HKEY_LOCAL_MACHINE, path, KEY_READ).GetString(u"Uninstallstring"),
            u"\"" + firstFolder + u"\\Uninstall.Exe\"");
  DeleteFileW(W(firstFolder + u"\\Uninstall.Exe"));
  // With the first uninstaller gone the entry is stale and may be taken. That it was taken shows
  // in the next line, where removal succeeds for the second folder.
  RegisterUninstall(kMachine, r, u"C:\\Program Files\\Second Paint");
  EXPECT_TRUE(UnregisterUninstall(kMachine, r, u"C:\\Program Files\\Second Paint"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, path));
}

// Without a Key Name the entry's path would be the Uninstall root itself, so writing could put
// values there and removal could hit other products' entries.
TEST(UninstallEntry, EmptyKeyNameWritesNothing) {
  InstallerRecords r = PaintRecords(u"C:\\Apps");
  r.PublishDetails[KeyNameRow].clear();
  // Opens the root afresh each time and counts both subkeys and values, so a new entry and a value
  // written straight into the root would both show.
  auto counts = [] {
    const RegistryKey root = RegistryKey::Open(HKEY_LOCAL_MACHINE, kUninstallRoot, KEY_READ);
    return std::pair(root.SubkeyCount(), root.ValueCount());
  };
  const auto before = counts();
  RegisterUninstall(kMachine, r, u"C:\\Apps");
  EXPECT_EQ(counts(), before);
  UnregisterUninstall(kMachine, r, u"C:\\Apps");
  EXPECT_EQ(counts(), before);
}

TEST(FileAssociation, KeysReadBackAndOtherSoftwaresDataStays) {
  RegisterAssociation(kClasses, u".zpttest", u"ZoltaPictureTest", u"C:\\Apps\\Paint/App.exe",
                      u"C:\\Apps\\Paint/app.ico");
  // HKEY_CLASSES_ROOT shows machine and user classes merged, so a machine-wide registration can be
  // read here.
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".zpttest", KEY_READ).GetString(u""), u"ZoltaPictureTest");
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaPictureTest", KEY_READ).GetString(u""), u"ZoltaPictureTest");
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaPictureTest\\DefaultIcon", KEY_READ).GetString(u""),
            u"C:\\Apps\\Paint/app.ico");
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaPictureTest\\Shell\\Open", KEY_READ).GetString(u""), u"&Open");
  // The quotes around %1 keep a document path with spaces in one argument.
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaPictureTest\\Shell\\Open\\Command", KEY_READ).GetString(u""),
            u"\"C:\\Apps\\Paint/App.exe\" \"%1\"");

  // Another program also uses the extension key. The values were written as earlier installs joined
  // their paths, with "/"; the uninstall, which joins them with backslashes, still knows them as its own.
  RegistryKey::Create(HKEY_CLASSES_ROOT, u".zpttest").SetString(u"Content Type", u"image/x-zolta");
  EXPECT_TRUE(UnregisterAssociation(kClasses, u".zpttest", u"ZoltaPictureTest", u"C:\\Apps\\Paint\\App.exe",
                                    u"C:\\Apps\\Paint\\app.ico"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"ZoltaPictureTest"));
  // The extension key survives because it still holds Content Type; only the default value, which
  // named our type, is gone.
  const RegistryKey ext = RegistryKey::Open(HKEY_CLASSES_ROOT, u".zpttest", KEY_READ);
  ASSERT_TRUE(ext.IsOpen());
  EXPECT_FALSE(ext.GetString(u""));
  EXPECT_EQ(ext.GetString(u"Content Type"), u"image/x-zolta");
}

TEST(FileAssociation, AnExtensionTakenOverSinceIsLeftAlone) {
  RegisterAssociation(kClasses, u".zpt2test", u"ZoltaPicture2Test", u"C:\\A/App.exe", u"C:\\A/app.ico");
  // Stands for another program claiming the extension after the install.
  RegistryKey::Create(HKEY_CLASSES_ROOT, u".zpt2test").SetString(u"", u"OtherViewer.Picture");
  UnregisterAssociation(kClasses, u".zpt2test", u"ZoltaPicture2Test", u"C:\\A/App.exe", u"C:\\A/app.ico");
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".zpt2test", KEY_READ).GetString(u""), u"OtherViewer.Picture");
  // The two keys are judged apart: the extension now belongs to the other program, but the type
  // key is still ours and goes.
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"ZoltaPicture2Test"));
}

// A rollback in the same process puts back what the registration wrote over.
TEST(FileAssociation, ARollbackPutsBackTheValuesItReplaced) {
  RegistryKey::Create(HKEY_CLASSES_ROOT, u".zpt3test").SetString(u"", u"OtherViewer.Picture");
  // Both the extension and the type key hold foreign values beforehand, so restoring has to cover
  // the two of them.
  RegistryKey::Create(HKEY_CLASSES_ROOT, u"ZoltaPicture3Test\\DefaultIcon").SetString(u"", u"C:\\Other\\icon.ico");
  InstallerRecords records;
  WinSystemIntegration system({u"C:\\", u"C:\\", u"C:\\", u"C:\\"}, InstallScope::AllUsers, records);
  // Registration and removal go through the same object, unlike the free functions tested above,
  // which are not asked to restore anything.
  system.RegisterAssociation(u".zpt3test", u"ZoltaPicture3Test", u"C:\\A/App.exe", u"C:\\A/app.ico");
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".zpt3test", KEY_READ).GetString(u""), u"ZoltaPicture3Test");
  system.UnregisterAssociation(u".zpt3test", u"ZoltaPicture3Test", u"C:\\A/App.exe", u"C:\\A/app.ico");
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".zpt3test", KEY_READ).GetString(u""), u"OtherViewer.Picture");
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaPicture3Test\\DefaultIcon", KEY_READ).GetString(u""),
            u"C:\\Other\\icon.ico");
  // Shell did not exist before the registration, so putting things back means deleting it, while
  // DefaultIcon above returns to its old value.
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"ZoltaPicture3Test\\Shell"));
}

// The current user's entry and file type go to the user's keys: nothing of them under the machine's.
TEST(CurrentUserScope, TheEntryAndTheFileTypeAreTheUsers) {
  const InstallerRecords r = PaintRecords(u"C:\\Users\\Ann\\AppData\\Local\\Programs\\Zolta Paint");
  // The scope only selects the place; the registration functions are the same as for all users.
  const RegistryPlace entries = UninstallPlace(InstallScope::CurrentUser);
  const RegistryPlace classes = FileTypesPlace(InstallScope::CurrentUser);
  RegisterUninstall(entries, r, r.Application.PathName);
  RegisterAssociation(classes, u".zpt4test", u"ZoltaPicture4Test", u"C:\\A\\App.exe", u"C:\\A\\app.ico");
  const String entry = String(kUninstallRoot) + u"ZoltaPaintTest";
  EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, entry, KEY_READ).GetString(u"DisplayName"), u"Zolta Paint");
  // Holds only if the earlier tests removed their machine-wide entry, which uses the same key
  // name.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, entry));
  // Read below the user's own hive, because HKEY_CLASSES_ROOT would not tell which of the two
  // places holds the key.
  EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, u"Software\\Classes\\.zpt4test", KEY_READ).GetString(u""),
            u"ZoltaPicture4Test");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, u"Software\\Classes\\.zpt4test"));

  EXPECT_TRUE(UnregisterUninstall(entries, r, r.Application.PathName));
  EXPECT_TRUE(UnregisterAssociation(classes, u".zpt4test", u"ZoltaPicture4Test", u"C:\\A\\App.exe", u"C:\\A\\app.ico"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, entry));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"Software\\Classes\\.zpt4test"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"Software\\Classes\\ZoltaPicture4Test"));
}

// Loads the saved link from disk through IPersistFile and asks the same COM object for its folder,
// so the test sees what was stored. COM must be initialised on the calling thread.
String LinkWorkingFolder(const String& linkFile) {
  ComPtr<IShellLinkW> link;
  CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out());
  link.As<IPersistFile>(IID_IPersistFile)->Load(W(linkFile), STGM_READ);
  wchar_t folder[MAX_PATH + 1] = {};
  link->GetWorkingDirectory(folder, MAX_PATH);
  return FromW(folder);
}

// A desktop and an install folder of their own.
class Shortcuts : public ::testing::Test {
 protected:
  test::WinTempFolder desktop, install;
  // Must stay below the temporary folders: members are initialised in order of declaration, and
  // this one and the next read their paths.
  const String installPath = install.Path().substr(0, install.Path().size() - 1);
  // Desktop links go to a temporary folder, but groups land in the real common Programs folder, so
  // tests must remove those themselves.
  ShellShortcuts shortcuts{desktop.Path(), CommonProgramsFolder() + u"\\"};
};

TEST_F(Shortcuts, DesktopIconsReadBackAndOnlyOurOwnAreRemoved) {
  // The target is not created: a desktop icon is still made, whereas a group shortcut to a missing
  // file is skipped.
  shortcuts.CreateDesktopIcon(installPath + u"\\Missing.exe", u"Paint");
  const String link = desktop.Path() + u"Paint.lnk";
  // Stops the test here if no target can be read, since the next line dereferences it.
  ASSERT_TRUE(ShellLinkTarget(link));
  EXPECT_TRUE(SamePath(*ShellLinkTarget(link), installPath + u"\\Missing.exe"));
  // Compares only the leading part, so a trailing separator on the stored folder is accepted.
  EXPECT_EQ(LinkWorkingFolder(link).substr(0, installPath.size()), installPath);

  // The link's name matches but its target does not, and the target decides ownership.
  shortcuts.RemoveDesktopIcon(installPath + u"\\Other.exe", u"Paint");
  EXPECT_NE(GetFileAttributesW(W(link)), INVALID_FILE_ATTRIBUTES) << "a link pointing elsewhere is not ours";
  shortcuts.RemoveDesktopIcon(installPath + u"\\Missing.exe", u"Paint");
  EXPECT_EQ(GetFileAttributesW(W(link)), INVALID_FILE_ATTRIBUTES);
  shortcuts.RemoveDesktopIcon(installPath + u"\\Missing.exe", u"Paint");  // already gone: nothing happens
}

TEST_F(Shortcuts, GroupKeepsAnotherProgramsShortcut) {
  Touch(installPath + u"\\App.exe");
  const String group = CommonProgramsFolder() + u"\\Zolta Test Group";

  shortcuts.CreateProgramGroup(u"Zolta Test Group");
  shortcuts.CreateGroupShortcut(u"Zolta Test Group", installPath + u"/App.exe", u"Paint");
  shortcuts.CreateGroupShortcut(u"Zolta Test Group", installPath + u"/ReadMe.txt", u"Read me");  // no such file
  EXPECT_NE(GetFileAttributesW(W(group + u"\\Paint.lnk")), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(W(group + u"\\Read me.lnk")), INVALID_FILE_ATTRIBUTES);

  // Plays a second program with its own target that puts a shortcut into the same group.
  ShellShortcuts other(desktop.Path(), CommonProgramsFolder() + u"\\");
  Touch(desktop.Path() + u"Other.exe");
  other.CreateGroupShortcut(u"Zolta Test Group", desktop.Path() + u"Other.exe", u"Other tool");

  // Created with "/" before App.exe and removed with a backslash: the two spellings must count as
  // the same target.
  EXPECT_TRUE(shortcuts.RemoveGroupShortcut(u"Zolta Test Group", installPath + u"\\App.exe", u"Paint"));
  EXPECT_FALSE(shortcuts.RemoveGroupShortcut(u"Zolta Test Group", installPath + u"\\App.exe", u"Other tool"))
      << "another program's shortcut of the group stays";
  EXPECT_EQ(GetFileAttributesW(W(group + u"\\Paint.lnk")), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesW(W(group + u"\\Other tool.lnk")), INVALID_FILE_ATTRIBUTES);
  // The group still holds the other program's link, so it must not be removed with ours.
  EXPECT_TRUE(test::IsFolder(group));

  DeleteFileW(W(group + u"\\Other tool.lnk"));
  // Our link is already gone, yet the call still matters: it finds the group empty and removes the
  // folder.
  shortcuts.RemoveGroupShortcut(u"Zolta Test Group", installPath + u"\\App.exe", u"Paint");
  EXPECT_FALSE(test::IsFolder(group));
}

// Names taken by what cannot hold a link: a folder where the link file should be, a file where the group
// folder should be, and a group name Windows refuses. Each must fail the run, not pass as made.
TEST_F(Shortcuts, ALinkOrGroupThatCannotBeWrittenIsAnError) {
  // The target exists, so the failures below come from the link or group and not from a missing
  // file.
  Touch(installPath + u"\\App.exe");

  // A folder now occupies the name of the link file, so saving the link has to fail.
  CreateDirectoryW(W(desktop.Path() + u"Paint.lnk"), nullptr);
  EXPECT_THROW(shortcuts.CreateDesktopIcon(installPath + u"\\App.exe", u"Paint"), SystemError);

  const String blocked = CommonProgramsFolder() + u"\\Zolta Blocked Group";
  Touch(blocked);
  EXPECT_THROW(shortcuts.CreateGroupShortcut(u"Zolta Blocked Group", installPath + u"/App.exe", u"Paint"), SystemError);
  // This file lies in the common Programs folder, which no temporary folder cleans up.
  DeleteFileW(W(blocked));

  // Windows does not allow angle brackets in file names, so the folder cannot be created.
  EXPECT_THROW(shortcuts.CreateProgramGroup(u"Zolta <Refused> Group"), SystemError);
}

}  // namespace
}  // namespace zi
