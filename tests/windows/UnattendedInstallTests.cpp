// UnattendedInstallTests.cpp — Install.EXE and Uninstall.EXE started by a deployment tool: switches,
// exit codes through the relocation, the log, and a machine left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/win/KernelHandle.h"
#include "install/core/run/InstallRollback.h"
#include "install/core/run/UninstallManifest.h"
#include "install/core/start/Bootstrap.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/InstallerHarness.h"
#include "tests/support/PlantedLinks.h"

namespace zi {
namespace {

using namespace test;

const String kEntry = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZoltaTestApp";

// The lines of the system's own export of a registry key, in temp: every key below it and every value.
StringList RegistryExport(const String& key, const String& temp) {
  const String file = temp + u"export.reg";
  const String reg = Special(CSIDL_SYSTEM) + u"\\reg.exe";
  EXPECT_EQ(RunCaptured(reg, u"reg export \"" + key + u"\" \"" + file + u"\" /y").ExitCode, 0u) << ToUtf8(key);
  const std::string bytes = ReadWholeFile(file);
  String text(bytes.size() / 2, u'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * 2);
  StringList lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(u'\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  DeleteFileW(W(file));
  return lines;
}

class Unattended : public InstallerEndToEnd {
 protected:
  String windows = Special(CSIDL_WINDOWS) + u"\\";
  String desktopLink = Special(CSIDL_COMMON_DESKTOPDIRECTORY) + u"\\Zolta Readme.lnk";
  String groupFolder = CommonProgramsFolder() + u"\\Zolta Test Group";

  DWORD Run(const String& program, const String& arguments) {
    Launch(program, arguments);
    return first->Wait();
  }
  static std::string Log(const String& path) { return Exists(path) ? ReadWholeFile(path) : std::string{}; }
  static bool Logged(const std::string& log, const std::string& line) {
    return log.find("  " + line + "\r\n") != std::string::npos;
  }

  // Files another product keeps in the Windows folder under the names of the installer's own.
  const std::vector<String> othersFiles = {u"Install.EXE", u"Installer.EXE", u"UnRar.dll",        u"Files.RAR",
                                           u"EULA.RTF",    u"Logo.Bmp",      u"InstallScript.txt"};
  void PlantOthersFiles() {
    for (const String& name : othersFiles) WriteBytes(windows + name, "another product's " + ToUtf8(name));
  }
  void ExpectOthersFilesKept(const char* when) {
    for (const String& name : othersFiles) {
      EXPECT_EQ(Exists(windows + name) ? ReadWholeFile(windows + name) : "", "another product's " + ToUtf8(name))
          << when;
    }
  }
  void RemoveOthersFiles() {
    for (const String& name : othersFiles) DeleteFileW(W(windows + name));
  }

  // Nothing of the installer stays in the Windows folder, and nothing of the product anywhere.
  void ExpectNothingOfTheProduct(const String& folder) {
    EXPECT_EQ(FoldersStartingWith(windows, kWorkFolderPrefix), StringList{});
    for (const char16_t* name : {u"ZoltaTestApp.key", u"ZoltaTestApp.key.manifest"}) {
      EXPECT_FALSE(Exists(windows + name)) << ToUtf8(name);
    }
    EXPECT_FALSE(Exists(folder + u"\\Readme.txt"));
    ExpectGoneOrLeftForTheRestart(folder + u"\\Uninstall.EXE");
    ExpectGoneOrLeftForTheRestart(folder);
    EXPECT_FALSE(Exists(desktopLink));
    EXPECT_FALSE(Exists(groupFolder));
    EXPECT_FALSE(RegistryKey::Open(HKEY_CLASSES_ROOT, u".ztst", KEY_READ).IsOpen());
    EXPECT_FALSE(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaTestFile", KEY_READ).IsOpen());
    EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).IsOpen());
  }
};

TEST_F(Unattended, AQuietInstallAndAQuietUninstallNeedOneCommandLineEach) {
  const String folder = temp.Path() + u"Deployed Apps\\Zolta";
  const String installLog = temp.Path() + u"install log.txt";
  const String setup = Compile();
  PlantOthersFiles();
  ASSERT_EQ(Run(setup, u"/QUIET \"/dir=" + folder + u"\" /log \"" + installLog + u"\""), 0u) << Log(installLog);
  EXPECT_EQ(FindWindowW(L"TInstallerForm", nullptr), nullptr);

  EXPECT_EQ(ReadWholeFile(folder + u"\\Readme.txt").size(), 11358u);
  ExpectTheBundledUninstaller(folder + u"\\Uninstall.EXE");
  ASSERT_TRUE(ShellLinkTarget(desktopLink));
  EXPECT_TRUE(SamePath(*ShellLinkTarget(desktopLink), folder + u"\\Readme.txt"));
  EXPECT_TRUE(ShellLinkTarget(groupFolder + u"\\Readme.lnk"));
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".ztst", KEY_READ).GetString(u""), u"ZoltaTestFile");
  EXPECT_EQ(RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).GetString(u"DisplayName"), kApp);
  EXPECT_EQ(RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).GetString(u"QuietUninstallString"),
            u"\"" + folder + u"\\Uninstall.Exe\" /quiet");
  EXPECT_EQ(ReadWholeFile(windows + u"ZoltaTestApp.key"), ToUtf8(folder) + "\r\n");
  EXPECT_EQ(FoldersStartingWith(windows, kWorkFolderPrefix), StringList{});
  ExpectOthersFilesKept("after the install");
  const std::string log = Log(installLog);
  for (const std::string& line :
       {"Switches: /quiet /dir \"" + ToUtf8(folder) + "\" /log \"" + ToUtf8(installLog) + "\"",
        std::string("Wrote Readme.txt (11358 bytes)"),
        "Made the desktop icon \"Zolta Readme\" for " + ToUtf8(folder) + "\\Readme.txt",
        "Registered the file type .ztst (ZoltaTestFile) for " + ToUtf8(folder) + "\\Readme.txt",
        "Wrote the install record " + ToUtf8(windows) + "ZoltaTestApp.key",
        std::string("Install complete (exit code 0).")}) {
    EXPECT_TRUE(Logged(log, line)) << line << "\n" << log;
  }

  // Installed already: a quiet install changes nothing.
  const String againLog = temp.Path() + u"again.log";
  EXPECT_EQ(Run(setup, u"/quiet /log=\"" + againLog + u"\""), 1638u);
  EXPECT_TRUE(
      Logged(Log(againLog), "Ended (exit code 1638): Zolta Test App is already installed; nothing was changed."))
      << Log(againLog);
  EXPECT_EQ(ReadWholeFile(windows + u"ZoltaTestApp.key"), ToUtf8(folder) + "\r\n");

  const String uninstallLog = temp.Path() + u"uninstall.log";
  ASSERT_EQ(Run(folder + u"\\Uninstall.EXE", u"/quiet /log=\"" + uninstallLog + u"\""), 0u) << Log(uninstallLog);
  ExpectNothingOfTheProduct(folder);
  ExpectOthersFilesKept("after the uninstall");
  RemoveOthersFiles();
  EXPECT_TRUE(Logged(Log(uninstallLog), "Removed " + ToUtf8(folder) + "\\Readme.txt")) << Log(uninstallLog);
  EXPECT_TRUE(Logged(Log(uninstallLog), "Uninstall complete (exit code 0).")) << Log(uninstallLog);

  const String refusedLog = TemporaryFolder() + u"ZoltaTestApp.key Uninstall.log";
  DeleteFileW(W(refusedLog));
  EXPECT_EQ(Run(setup, u"/quiet /uninstall"), 1605u) << "nothing is installed";
  EXPECT_TRUE(
      Logged(Log(refusedLog), "Ended (exit code 1605): " + ToUtf8(kApp) + " is not installed, so nothing was removed."))
      << "an uninstall's log, though no uninstall ran: " << Log(refusedLog);

  // Installed again before the restart that the uninstall left its own uninstaller to: the
  // restart must not remove the new install's uninstaller or folder.
  ASSERT_EQ(Run(setup, u"/quiet \"/dir=" + folder + u"\""), 0u);
  for (const String& pending : PendingRestartRemovals()) {
    EXPECT_FALSE(SamePath(pending, folder + u"\\Uninstall.EXE") || SamePath(pending, folder)) << ToUtf8(pending);
  }
  ASSERT_EQ(Run(folder + u"\\Uninstall.EXE", u"/quiet"), 0u);
  ExpectNothingOfTheProduct(folder);
}

// A project for the current user: the application, its shortcuts, its file type, its entry and its
// record all in the user's places, none in the machine's; its uninstall takes them all.
TEST_F(Unattended, ACurrentUserInstallKeepsToTheUsersPlaces) {
  project.Options.InstallScope = u"currentuser";
  const String setup = Compile();
  const String local = Special(CSIDL_LOCAL_APPDATA);
  const String folder = local + u"\\Programs\\" + kApp;
  const String records = local + u"\\Zolta Installer";
  const String userLink = Special(CSIDL_DESKTOPDIRECTORY) + u"\\Zolta Readme.lnk";
  const String userGroup = Special(CSIDL_PROGRAMS) + u"\\Zolta Test Group";
  const String log = temp.Path() + u"user.log";
  // The whole drive but the users' folders, and the machine's registry, as an export shows them.
  const String drive = windows.substr(0, 2);
  const auto machine = [&] {
    StringList state = ListBelowWithFacts(drive, {u"users"});
    for (const char16_t* key : {u"HKLM\\SOFTWARE", u"HKLM\\SYSTEM"}) {
      const StringList values = RegistryExport(key, temp.Path());
      state.insert(state.end(), values.begin(), values.end());
    }
    return state;
  };
  const auto expectNoChange = [&](const StringList& before, const char* when) {
    String changes;
    for (const String& line : Changes(before, machine())) changes += line + u"\n";
    EXPECT_TRUE(changes.empty()) << when << ":\n" << ToUtf8(changes);
  };
  const StringList before = machine();
  ASSERT_EQ(Run(setup, u"/quiet /log=\"" + log + u"\""), 0u) << Log(log);
  expectNoChange(before, "after the install");

  EXPECT_EQ(ReadWholeFile(folder + u"\\Readme.txt").size(), 11358u);
  EXPECT_TRUE(SamePath(ShellLinkTarget(userLink).value_or(u""), folder + u"\\Readme.txt"));
  EXPECT_TRUE(ShellLinkTarget(userGroup + u"\\Readme.lnk"));
  EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, u"Software\\Classes\\.ztst", KEY_READ).GetString(u""),
            u"ZoltaTestFile");
  EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, kEntry, KEY_READ).GetString(u"QuietUninstallString"),
            u"\"" + folder + u"\\Uninstall.Exe\" /quiet");
  EXPECT_EQ(ReadWholeFile(records + u"\\ZoltaTestApp.key"), ToUtf8(folder) + "\r\n");
  EXPECT_TRUE(Exists(records + u"\\ZoltaTestApp.key.manifest"));
  EXPECT_FALSE(Exists(installPath));
  EXPECT_FALSE(Exists(desktopLink));
  EXPECT_FALSE(Exists(groupFolder));
  EXPECT_FALSE(Exists(windows + u"ZoltaTestApp.key"));
  EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).IsOpen());
  EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, u"Software\\Classes\\.ztst", KEY_READ).IsOpen());
  EXPECT_EQ(Run(setup, u"/quiet"), 1638u) << "the user's install is found";

  ASSERT_EQ(Run(folder + u"\\Uninstall.EXE", u"/quiet /log=\"" + log + u"\""), 0u) << Log(log);
  EXPECT_FALSE(Exists(folder)) << "gone at once: a restart's removals need administrator rights";
  EXPECT_TRUE(Exists(TemporaryFolder() + u"ZoltaTestApp.key Uninstall.EXE")) << "the running uninstaller";
  EXPECT_FALSE(Exists(userLink));
  EXPECT_FALSE(Exists(userGroup));
  EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, u"Software\\Classes\\.ztst", KEY_READ).IsOpen());
  EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, kEntry, KEY_READ).IsOpen());
  EXPECT_FALSE(Exists(records)) << "the last record takes the records folder with it";
  expectNoChange(before, "after the uninstall");
}

// Where the author lets the user choose, /currentuser installs for the user; the installer and the
// uninstaller then find the product in the user's scope without being told. Where the author fixed
// the scope, the switches end with 87 before anything is written.
TEST_F(Unattended, TheScopeSwitchesChooseWhereTheAuthorLetsThem) {
  const String fixed = Compile();
  EXPECT_EQ(Run(fixed, u"/quiet /currentuser"), 87u);
  EXPECT_FALSE(Exists(installPath));
  project.Options.InstallScope = u"choose";
  const String setup = Compile();
  const String folder = Special(CSIDL_LOCAL_APPDATA) + u"\\Programs\\" + kApp;
  const String log = temp.Path() + u"choose.log";
  ASSERT_EQ(Run(setup, u"/quiet /currentuser /log=\"" + log + u"\""), 0u) << Log(log);
  EXPECT_TRUE(Exists(folder + u"\\Readme.txt"));
  EXPECT_TRUE(RegistryKey::Open(HKEY_CURRENT_USER, kEntry, KEY_READ).IsOpen());
  EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).IsOpen());
  EXPECT_EQ(Run(setup, u"/quiet"), 1638u) << "found in the user's scope";
  ASSERT_EQ(Run(folder + u"\\Uninstall.EXE", u"/quiet /log=\"" + log + u"\""), 0u) << Log(log);
  EXPECT_FALSE(Exists(folder + u"\\Readme.txt"));
  EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, kEntry, KEY_READ).IsOpen());
}

// A folder given with a trailing backslash installs under its normal form, and its uninstall
// removes every shortcut and the folders the install made above it.
TEST_F(Unattended, AFolderWithATrailingBackslashInstallsAndUninstallsWhole) {
  const String apps = temp.Path() + u"apps";
  const String folder = apps + u"\\Trail";
  const String setup = Compile();
  const String installLog = temp.Path() + u"install.log";
  ASSERT_EQ(Run(setup, u"/quiet \"/dir=" + folder + u"\\\" /log=\"" + installLog + u"\""), 0u) << Log(installLog);
  EXPECT_EQ(ReadWholeFile(windows + u"ZoltaTestApp.key"), ToUtf8(folder) + "\r\n");
  ASSERT_TRUE(ShellLinkTarget(desktopLink));
  EXPECT_EQ(*ShellLinkTarget(desktopLink), folder + u"\\Readme.txt");
  EXPECT_TRUE(Logged(Log(installLog), "Made the folder " + ToUtf8(apps))) << Log(installLog);

  const String uninstallLog = temp.Path() + u"uninstall.log";
  ASSERT_EQ(Run(folder + u"\\Uninstall.EXE", u"/quiet /log=\"" + uninstallLog + u"\""), 0u) << Log(uninstallLog);
  ExpectNothingOfTheProduct(folder);
  ExpectGoneOrLeftForTheRestart(apps);
}

// Links planted in an existing install folder, pointing outside it (to another program's file,
// to a folder under an entry's name, to a folder no entry reaches): the install writes and
// renames nothing through them, ends with 1603 and leaves the outside as it was.
TEST_F(Unattended, NothingIsWrittenThroughALinkPlantedInTheInstallFolder) {
  const String setup = Compile();
  const String outside = temp.Path() + u"outside\\";
  ASSERT_TRUE(CreateDirectoryW(W(outside), nullptr));
  WriteBytes(outside + u"Readme.txt", "someone's readme");
  const std::pair<const char16_t*, String> cases[] = {
      {u"Readme.txt", outside + u"Readme.txt"}, {u"app.ico", outside}, {u"Sub", outside}};
  int n = 0;
  for (const auto& [name, target] : cases) {
    const String folder = temp.Path() + u"Linked" + DecimalText(++n);
    ASSERT_TRUE(CreateDirectoryW(W(folder), nullptr));
    ASSERT_TRUE(PlantLink(folder + u"\\", name, target)) << ToUtf8(name);
    if (String(name) == u"Sub") WriteBytes(folder + u"\\Readme.txt", "the user's own");
    const String log = temp.Path() + u"link" + DecimalText(n) + u".log";
    const DWORD exit = Run(setup, u"/quiet \"/dir=" + folder + u"\" /log=\"" + log + u"\"");
    if (String(name) == u"Sub") {
      // A link the archive never reaches is left alone.
      EXPECT_EQ(exit, 0u) << Log(log);
      ASSERT_EQ(Run(folder + u"\\Uninstall.EXE", u"/quiet"), 0u);
    } else {
      EXPECT_EQ(exit, 1603u) << Log(log);
      EXPECT_NE(Log(log).find("link or junction"), std::string::npos) << Log(log);
    }
    EXPECT_FALSE(Exists(outside + u"app.ico"));
    EXPECT_EQ(ReadWholeFile(outside + u"Readme.txt"), "someone's readme");
    EXPECT_EQ(FoldersStartingWith(outside, kSetAsidePrefix), StringList{});
    EXPECT_FALSE(Exists(windows + u"ZoltaTestApp.key"));
  }
}

// Two products that share a Key Name (each with its own install record): the second cannot
// take the first's uninstall entry while the first is installed; it ends with 1603 and leaves
// nothing, and the first keeps its entry until its own uninstall removes it.
TEST_F(Unattended, AnotherProductsUninstallEntryIsNeverTakenOver) {
  const String firstSetup = Compile();
  const String firstCopy = temp.Path() + u"First.EXE";
  ASSERT_TRUE(CopyFileW(W(firstSetup), W(firstCopy), FALSE));
  ASSERT_EQ(Run(firstCopy, u"/quiet"), 0u);

  project.Application.ApplicationName = u"Zolta Other App";
  project.Application.PathName = u"Zolta Other App";
  project.Application.UninstallKey = u"ZoltaOtherApp.key";
  const String second = Compile();
  const String log = temp.Path() + u"second.log";
  EXPECT_EQ(Run(second, u"/quiet /log=\"" + log + u"\""), 1603u);
  EXPECT_NE(Log(log).find("belongs to another installed program"), std::string::npos) << Log(log);
  EXPECT_FALSE(Exists(windows + u"ZoltaOtherApp.key"));
  EXPECT_FALSE(Exists(Special(CSIDL_PROGRAM_FILES) + u"\\Zolta Other App"));
  EXPECT_EQ(RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).GetString(u"DisplayName"), kApp);

  ASSERT_EQ(Run(installPath + u"\\Uninstall.EXE", u"/quiet"), 0u);
  ExpectNothingOfTheProduct(installPath);
}

TEST_F(Unattended, APassiveInstallShowsOnlyItsProgressAndClosesItself) {
  const String setup = Compile();
  Launch(setup, u"/passive");
  const HWND wizard = WizardWindow(String(kApp) + u" Installation");
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(first->Wait(), 0u);
  EXPECT_FALSE(IsWindow(wizard));
  EXPECT_EQ(ReadWholeFile(installPath + u"\\Readme.txt").size(), 11358u);

  Launch(installPath + u"\\Uninstall.EXE", u"/passive");
  ASSERT_NE(WizardWindow(String(kApp) + u" Uninstallation"), nullptr);
  EXPECT_EQ(first->Wait(), 0u);
  ExpectNothingOfTheProduct(installPath);
}

TEST_F(Unattended, WrongSwitchesEndWith87BeforeAnythingIsWritten) {
  const String setup = Compile();
  EXPECT_EQ(Run(setup, u"/bogus /quiet"), 87u);
  EXPECT_EQ(FoldersStartingWith(windows, kWorkFolderPrefix), StringList{}) << "refused before the relocation";

  const String log = temp.Path() + u"dir.log";
  EXPECT_EQ(Run(setup, u"/quiet /dir=Relative\\Folder /log=\"" + log + u"\""), 87u);
  EXPECT_NE(Log(log).find("is not a full path"), std::string::npos) << Log(log);
  EXPECT_FALSE(Exists(windows + u"ZoltaTestApp.key"));

  // Folders no install may take, refused before anything is made. (A backslash before the
  // closing quote escapes it: the root's is doubled.)
  WriteBytes(temp.Path() + u"a file", "x");
  const std::pair<String, const char*> refused[] = {
      {windows.substr(0, windows.size() - 1), "is the Windows folder"},
      {windows + u"Temp\\HO", "is the Windows folder"},
      {u"C:\\\\", "root folder of a drive"},
      {temp.Path() + u"x\\NUL", "names a device"},
      {temp.Path() + u"a file", "is a file, not a folder"},
      {Special(CSIDL_PROGRAM_FILES), "Program Files folder itself"},
  };
  for (const auto& [folder, why] : refused) {
    EXPECT_EQ(Run(setup, u"/quiet \"/dir=" + folder + u"\" /log=\"" + log + u"\""), 87u) << ToUtf8(folder);
    EXPECT_NE(Log(log).find(why), std::string::npos) << Log(log);
    EXPECT_FALSE(Exists(windows + u"ZoltaTestApp.key")) << ToUtf8(folder);
  }
  EXPECT_FALSE(Exists(windows + u"Temp\\HO"));
  EXPECT_FALSE(Exists(temp.Path() + u"x"));

  // Without /quiet the refusal is a box naming the switch, above the usage text.
  Launch(setup, u"/S");
  const String box = AnswerBox(L"Zolta Installer", u"/S", IDOK);
  EXPECT_NE(box.find(u"\"/S\" is not a switch of this installer."), String::npos) << ToUtf8(box);
  EXPECT_NE(box.find(u"1638 already installed"), String::npos) << ToUtf8(box);
  EXPECT_EQ(first->Wait(), 87u);

  // /? is the usage box alone, even with /quiet.
  Launch(setup, u"-? /quiet");
  const String usage = AnswerBox(L"Zolta Installer", u"Exit codes", IDOK);
  EXPECT_NE(usage.find(u"the licence counts as accepted"), String::npos) << ToUtf8(usage);
  EXPECT_EQ(first->Wait(), 0u);
}

TEST_F(Unattended, AnInstallOntoAFullDriveFailsWith1603AndTakesEverythingBack) {
  const char* drive = std::getenv("ZI_SMALL_DRIVE");
  ASSERT_NE(drive, nullptr) << "run under scripts/with-small-drive.sh";
  project.Application.RarFileName = Corpus(u"app_rar5.rar");
  project.Items.DesktopIcons[0] = {u"Zolta Readme", u"Docs\\Readme.txt"};
  const String folder = FromUtf8(drive) + u"\\Zolta App";
  const String log = temp.Path() + u"full.log";
  RegistryKey::Create(HKEY_CLASSES_ROOT, u".ztst").SetString(u"", u"SomeoneElsesType");

  EXPECT_EQ(Run(Compile(), u"/quiet /dir=\"" + folder + u"\" /log=\"" + log + u"\""), 1603u) << Log(log);
  EXPECT_FALSE(Exists(folder));
  EXPECT_FALSE(Exists(windows + u"ZoltaTestApp.key"));
  EXPECT_FALSE(Exists(desktopLink));
  EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).IsOpen());
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".ztst", KEY_READ).GetString(u""), u"SomeoneElsesType");
  EXPECT_NE(Log(log).find("Install failed (exit code 1603)"), std::string::npos) << Log(log);
  RegDeleteKeyW(HKEY_CLASSES_ROOT, L".ztst");
}

// Version 1.0 (the application archive: a program, its documents and a tool) and version 1.1 (only a
// read-me and the icon), each with its shortcuts to its own read-me.
class Upgrade : public Unattended {
 protected:
  String setup10, setup11;
  String log = temp.Path() + u"upgrade.log";

  void SetUp() override {
    Unattended::SetUp();
    CompileBoth();
  }
  // Both versions from the project as it stands (version 1.1's).
  void CompileBoth() {
    const InstallerProject version11 = project;
    project.PublishDetails[DisplayVersionRow] = u"1.0";
    project.Application.RarFileName = Corpus(u"app_rar5.rar");
    project.Items.DesktopIcons[0] = {u"Zolta Readme", u"Docs\\Readme.txt"};
    project.Items.ProgramGroups[2] = {u"Zolta Test Group", u"Readme", u"Docs\\Readme.txt"};
    project.Items.Associations[0] = {u".ztst", u"ZoltaTestFile", u"Docs\\Readme.txt", u"app.ico"};
    setup10 = Kept(Compile(), u"Install 1.0.EXE");
    project = version11;
    project.PublishDetails[DisplayVersionRow] = u"1.1";
    setup11 = Kept(Compile(), u"Install 1.1.EXE");
  }
  String Kept(const String& setup, const String& name) {
    const String kept = temp.Path() + name;
    CopyFileW(W(setup), W(kept), FALSE);
    return kept;
  }
  String Link(const String& file) { return ShellLinkTarget(file).value_or(u""); }
  // Opened without sharing, as a running program holds its files.
  static KernelHandle HoldOpen(const String& path) {
    return KernelHandle(CreateFileW(W(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  // Wine's restart carries out the replacements and removals left for it.
  static void RestartWindows() {
    StartedProcess wineboot(Special(CSIDL_SYSTEM) + u"\\wineboot.exe", u"-r");
    ASSERT_TRUE(wineboot.Started());
    ASSERT_EQ(wineboot.Wait(), 0u);
  }
  String Entry(const String& value) {
    return RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).GetString(value).value_or(u"");
  }
};

TEST_F(Upgrade, AQuietUpgradeReplacesTheVersionBeforeInItsFolder) {
  ASSERT_EQ(Run(setup10, u"/quiet"), 0u);
  test::WriteBytes(installPath + u"\\Docs\\Licence.txt", "the user's own notes");
  ASSERT_EQ(Run(setup11, u"/quiet /log=\"" + log + u"\""), 0u) << Log(log);

  EXPECT_EQ(ReadWholeFile(installPath + u"\\Readme.txt").size(), 11358u);
  for (const char16_t* gone : {u"\\App.exe", u"\\Bin\\Notepad.exe", u"\\Docs\\Readme.txt"}) {
    EXPECT_FALSE(Exists(installPath + gone)) << ToUtf8(gone);
  }
  EXPECT_EQ(ReadWholeFile(installPath + u"\\Docs\\Licence.txt"), "the user's own notes");
  EXPECT_TRUE(SamePath(Link(desktopLink), installPath + u"\\Readme.txt"));
  EXPECT_TRUE(SamePath(Link(groupFolder + u"\\Readme.lnk"), installPath + u"\\Readme.txt"));
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaTestFile\\Shell\\Open\\Command", KEY_READ).GetString(u""),
            u"\"" + installPath + u"\\Readme.txt\" \"%1\"");
  EXPECT_EQ(Entry(u"DisplayVersion"), u"1.1");
  const std::optional<UninstallManifest> manifest =
      ParseManifest(ReadWholeFile(windows + u"ZoltaTestApp.key.manifest"));
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->Version, u"1.1");
  EXPECT_EQ(FoldersStartingWith(windows, kWorkFolderPrefix), StringList{});
  const std::string upgradeLog = Log(log);
  EXPECT_TRUE(
      Logged(upgradeLog, "Upgrading " + ToUtf8(kApp) + " from version 1.0 to version 1.1 in " + ToUtf8(installPath)))
      << upgradeLog;
  EXPECT_TRUE(
      Logged(upgradeLog, "Kept " + ToUtf8(installPath) + "\\Docs\\Licence.txt: it was changed after the install."))
      << upgradeLog;

  // The same version again changes nothing; the older one only with /allowdowngrade.
  EXPECT_EQ(Run(setup11, u"/quiet"), 1638u);
  EXPECT_EQ(Run(setup10, u"/quiet /log=\"" + log + u"\""), 1638u);
  EXPECT_NE(Log(log).find("which is newer than version 1.0"), std::string::npos) << Log(log);
  EXPECT_EQ(Entry(u"DisplayVersion"), u"1.1");
  ASSERT_EQ(Run(setup10, u"/passive /allowdowngrade"), 0u);
  EXPECT_EQ(Entry(u"DisplayVersion"), u"1.0");
  EXPECT_TRUE(Exists(installPath + u"\\App.exe"));

  ASSERT_EQ(Run(installPath + u"\\Uninstall.EXE", u"/quiet"), 0u);
  EXPECT_FALSE(Exists(installPath + u"\\App.exe"));
  ExpectNothingOfTheProduct(installPath);
}

// The upgrade fails at its last step, the uninstall entry (refused: it names another install's
// uninstaller): the files, the record, the manifest, the shortcuts, the file type and the entry are
// version 1.0's again, byte for byte.
TEST_F(Upgrade, AFailedUpgradeLeavesTheVersionBeforeWorking) {
  ASSERT_EQ(Run(setup10, u"/quiet"), 0u);
  const String other = temp.Path() + u"Other";
  CreateDirectoryW(W(other), nullptr);
  test::WriteBytes(other + u"\\Uninstall.Exe", "another install's uninstaller");
  RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_ALL_ACCESS)
      .SetString(u"Uninstallstring", u"\"" + other + u"\\Uninstall.Exe\"");
  const auto snapshot = [&] {
    std::vector<std::string> state;
    for (const char16_t* file : {u"\\App.exe", u"\\app.ico", u"\\Docs\\Readme.txt", u"\\Docs\\Licence.txt",
                                 u"\\Bin\\Notepad.exe", u"\\Uninstall.EXE"}) {
      // The bytes' length and sum: a difference shows without printing a program.
      const std::string bytes = Exists(installPath + file) ? ReadWholeFile(installPath + file) : "";
      std::uint64_t sum = 0;
      for (const char c : bytes) sum = sum * 31 + static_cast<unsigned char>(c);
      state.push_back(ToUtf8(file) + " " + std::to_string(bytes.size()) + " " + std::to_string(sum));
    }
    state.push_back(ReadWholeFile(windows + u"ZoltaTestApp.key"));
    state.push_back(ReadWholeFile(windows + u"ZoltaTestApp.key.manifest"));
    state.push_back(ToUtf8(Link(desktopLink)) + "|" + ToUtf8(Link(groupFolder + u"\\Readme.lnk")));
    state.push_back(ToUtf8(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaTestFile\\Shell\\Open\\Command", KEY_READ)
                               .GetString(u"")
                               .value_or(u"")));
    for (const RegistryValue& v : RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).Values()) {
      state.push_back(ToUtf8(v.Name) + "=" + std::string(v.Data.begin(), v.Data.end()));
    }
    return state;
  };
  const std::vector<std::string> before = snapshot();
  EXPECT_EQ(Run(setup11, u"/quiet /log=\"" + log + u"\""), 1603u) << Log(log);
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(Exists(installPath + u"\\Readme.txt"));
  EXPECT_EQ(FoldersStartingWith(installPath + u"\\", kSetAsidePrefix), StringList{});
  RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_ALL_ACCESS)
      .SetString(u"Uninstallstring", u"\"" + installPath + u"\\Uninstall.Exe\"");
  ASSERT_EQ(Run(installPath + u"\\Uninstall.EXE", u"/quiet"), 0u);
  ExpectNothingOfTheProduct(installPath);
}

// A file the new version replaces and one it drops, held by a running program: the replacement waits
// beside its file, and both wait for the restart, which finishes the upgrade (exit 3010). An uninstall
// leaves a held file to the restart the same way.
TEST_F(Upgrade, FilesInUseWaitForTheRestartAndTheExitCodeSaysSo) {
  ASSERT_EQ(Run(setup10, u"/quiet"), 0u);
  const String icon = installPath + u"\\app.ico", program = installPath + u"\\App.exe";
  test::WriteBytes(icon, "the icon before");
  {
    const KernelHandle heldIcon = HoldOpen(icon), heldProgram = HoldOpen(program);
    ASSERT_NE(heldIcon.get(), INVALID_HANDLE_VALUE);
    ASSERT_EQ(Run(setup11, u"/quiet /closeapplications /norestart /log=\"" + log + u"\""), 3010u) << Log(log);
  }
  EXPECT_EQ(ReadWholeFile(icon), "the icon before");
  EXPECT_EQ(ReadWholeFile(icon + u".pending").size(), 1118u);
  EXPECT_TRUE(Exists(program));
  EXPECT_EQ(Entry(u"DisplayVersion"), u"1.1");
  const std::string upgradeLog = Log(log);
  EXPECT_TRUE(Logged(upgradeLog, "Left " + ToUtf8(icon) + " for the next restart to replace: it is in use."))
      << upgradeLog;
  EXPECT_TRUE(Logged(upgradeLog, "Install complete (exit code 3010): a restart finishes it; files in use: 2."))
      << upgradeLog;

  ASSERT_NO_FATAL_FAILURE(RestartWindows());
  EXPECT_EQ(ReadWholeFile(icon).size(), 1118u);
  EXPECT_FALSE(Exists(icon + u".pending"));
  EXPECT_FALSE(Exists(program));

  const String readme = installPath + u"\\Readme.txt";
  {
    const KernelHandle held = HoldOpen(readme);
    EXPECT_EQ(Run(installPath + u"\\Uninstall.EXE", u"/quiet"), 3010u);
  }
  EXPECT_TRUE(Exists(readme));
  ASSERT_NO_FATAL_FAILURE(RestartWindows());
  ExpectNothingOfTheProduct(installPath);
  EXPECT_FALSE(Exists(installPath));
}

// A current user's product upgrades in the user's scope, and its record stays the user's.
TEST_F(Upgrade, ACurrentUsersProductUpgradesInTheUsersScope) {
  project.Options.InstallScope = u"currentuser";
  CompileBoth();
  const String folder = Special(CSIDL_LOCAL_APPDATA) + u"\\Programs\\" + kApp;
  const String record = Special(CSIDL_LOCAL_APPDATA) + u"\\Zolta Installer\\ZoltaTestApp.key";
  ASSERT_EQ(Run(setup10, u"/quiet"), 0u);
  ASSERT_EQ(Run(setup11, u"/quiet /log=\"" + log + u"\""), 0u) << Log(log);
  EXPECT_TRUE(Logged(Log(log), "Upgrading " + ToUtf8(kApp) + " from version 1.0 to version 1.1 in " + ToUtf8(folder)))
      << Log(log);
  EXPECT_FALSE(Exists(folder + u"\\App.exe"));
  EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, kEntry, KEY_READ).GetString(u"DisplayVersion"), u"1.1");
  EXPECT_EQ(ParseManifest(ReadWholeFile(record + u".manifest")).value_or(UninstallManifest{}).Version, u"1.1");
  EXPECT_FALSE(Exists(windows + u"ZoltaTestApp.key"));
  ASSERT_EQ(Run(folder + u"\\Uninstall.EXE", u"/quiet"), 0u);
  EXPECT_FALSE(Exists(record));
}

// Interactive, the upgrade is a question naming both versions, then the wizard as for an install.
TEST_F(Upgrade, TheWizardAsksBeforeItUpgrades) {
  ASSERT_EQ(Run(setup10, u"/quiet"), 0u);
  Launch(setup11);
  EXPECT_NE(AnswerBox(L"Zolta Installer", u"Do you wish to upgrade", IDYES)
                .find(u"is installed in version 1.0. Do you wish to upgrade it to version 1.1?"),
            String::npos);
  const HWND wizard = WizardWindow(String(kApp) + u" Installation");
  ASSERT_NE(wizard, nullptr);
  ASSERT_NO_FATAL_FAILURE(InstallWithTheLicence(wizard));
  EXPECT_EQ(Entry(u"DisplayVersion"), u"1.1");
  EXPECT_FALSE(Exists(installPath + u"\\App.exe"));
  ASSERT_EQ(Run(installPath + u"\\Uninstall.EXE", u"/quiet"), 0u);
  ExpectNothingOfTheProduct(installPath);
}

}  // namespace
}  // namespace zi
