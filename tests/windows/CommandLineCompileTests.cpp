// CommandLineCompileTests.cpp — Builder.exe /compile under Wine, end to end: the Install.EXE it writes carries
// exactly the bundle, and the bundle the files and the script of the project.
#include <gtest/gtest.h>

#include <windows.h>
#include <imagehlp.h>

#include <map>
#include <vector>

#include "builder/core/InstallScriptWriter.h"
#include "builder/core/ProjectFile.h"
#include "common/core/FileStream.h"
#include "common/core/ZipExtract.h"
#include "common/win/WinFileSystem.h"
#include "tests/support/BuilderInstallation.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/RarWriter.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

// Maps the file as data, so none of its code runs, and copies one resource out of it. The result
// is empty both when the file cannot be loaded and when it has no such resource, so callers assert
// on it before they use the bytes.
std::optional<std::string> ResourceBytes(const String& exe, LPCWSTR type, LPCWSTR name, WORD language) {
  const HMODULE module = LoadLibraryExW(W(exe), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return std::nullopt;
  std::optional<std::string> bytes;
  if (const HRSRC found = FindResourceExW(module, type, name, language)) {
    // The pointer leads into the loaded module and dies with FreeLibrary, so the bytes are copied
    // first. Giving the size keeps the zero bytes that a zip or an icon contains.
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    bytes.emplace(data, SizeofResource(module, found));
  }
  FreeLibrary(module);
  return bytes;
}

// Files of a folder by upper-cased name, with their bytes.
std::map<String, std::string> FilesIn(const String& folder) {
  // The folder must end with a backslash, because the search mask is appended to it as it stands.
  std::map<String, std::string> files;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(W(folder + u"*"), &found);
  // A folder that does not exist gives an empty map, just as one without files does. A test that
  // must tell the two apart asks for the folder's attributes instead.
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    // Subfolders are skipped, and with them the "." and ".." entries that Windows lists.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    String name = FromW(found.cFileName);
    // Only a to z are raised, by 0x20: "Logo.bmp" becomes "LOGO.BMP". The names a test expects
    // must therefore be written in capitals.
    for (char16_t& c : name) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    files[name] = ReadWholeFile(folder + FromW(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return files;
}

// Gives each test its own copy of the builder, a folder of source files and a project that points
// at them, all below one temporary folder. Tests change the project or the files first and then
// call Compile, which runs the real Builder.exe and hands back its exit code and both output
// streams.
class CommandLineCompile : public ::testing::Test {
 protected:
  test::WinTempFolder temp;
  String builder, source, output;
  InstallerProject project = test::FilledProject();
  // The length is given because the bytes begin with a zero, which would otherwise end the string
  // at once. The word ICON after these 22 bytes serves as the image, and is what the compiled
  // file's icon resource is compared with.
  const std::string icon = std::string("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\x04\0\0\0\x16\0\0\0", 22) + "ICON";

  void SetUp() override {
    builder = temp.Path() + u"Builder\\";
    source = temp.Path() + u"src\\";
    // The space in the name puts the quoting of the command line to use. There is no closing
    // backslash, unlike in the two folders above: Compile puts a quote right after this path, and
    // a backslash before a quote would escape it. The folder is not created here, so that tests
    // can see whether a compile made it.
    output = temp.Path() + u"Out Folder";
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs against half a
    // builder.
    ASSERT_EQ(test::InstallBuilder(builder), std::nullopt) << "cannot copy it from dist";
    CreateDirectoryW(W(source), nullptr);
    const String rar = test::HostPathToWindows(TESTDATA_DIR_HOST) + u"\\rar\\stored_rar5.rar";
    ASSERT_TRUE(CopyFileW(W(rar), W(source + u"App.rar"), FALSE));
    test::WriteBytes(source + u"Eula.rtf", "{\\rtf1 Licence}");
    test::WriteBytes(source + u"Logo.bmp", test::SmallBitmap());
    test::WriteBytes(source + u"App.ico", icon);
    auto& d = project.Application;
    d.RarFileName = source + u"App.rar";
    d.EulaFileName = source + u"Eula.rtf";
    d.LogoFileName = source + u"Logo.bmp";
    d.ExeIconFileName = source + u"App.ico";
  }

  // Writes the project file anew on each call, so changes made to the project between two calls
  // take effect. The options go in front of the two paths as they are, so the caller quotes values
  // that contain spaces. A failed compile is not an assertion here, since many tests expect one.
  test::ProcessOutput Compile(const String& options = {}) {
    WriteProjectFile(project, temp.Path() + u"Paint.QVProj");
    return Builder(u"/compile " + options + u" \"" + temp.Path() + u"Paint.QVProj\" \"" + output + u"\"");
  }

  test::ProcessOutput Builder(const String& arguments) {
    const String exe = builder + u"Builder.exe";
    // The program's path is repeated as the first word of the command line, where a Windows
    // program expects its own name; without it the first argument would be taken for that name.
    return test::RunCaptured(exe, u"\"" + exe + u"\" " + arguments);
  }
};

TEST_F(CommandLineCompile, InstallExeCarriesExactlyTheBundleOfTheProject) {
  const test::ProcessOutput run = Compile();
  ASSERT_EQ(run.ExitCode, 0u) << run.Err;
  const String installFile = output + u"\\Install.EXE";
  EXPECT_NE(run.Out.find(ToUtf8(installFile)), std::string::npos) << run.Out;

  // The bundle is a zip file held as a resource. It is written to disk and unpacked so that its
  // files can be compared one by one.
  const std::optional<std::string> bundle = ResourceBytes(installFile, MAKEINTRESOURCEW(10), L"SUPPORTFILES", 2048);
  ASSERT_TRUE(bundle);
  test::WriteBytes(temp.Path() + u"bundle.zip", *bundle);
  ExtractZip(temp.Path() + u"bundle.zip", temp.Path() + u"unpacked");
  auto files = FilesIn(temp.Path() + u"unpacked\\");
  // The runtime in the bundle is the uninstaller: its own bundle holds the script and the logo.
  const std::optional<std::string> uninstallerBundle =
      ResourceBytes(temp.Path() + u"unpacked\\Installer.EXE", MAKEINTRESOURCEW(10), L"SUPPORTFILES", 2048);
  ASSERT_TRUE(uninstallerBundle);
  test::WriteBytes(temp.Path() + u"uninstaller.zip", *uninstallerBundle);
  ExtractZip(temp.Path() + u"uninstaller.zip", temp.Path() + u"uninstaller");
  const std::map<String, std::string> uninstallerFiles = {{u"INSTALLSCRIPT.TXT", InstallScriptText(project)},
                                                          {u"LOGO.BMP", test::SmallBitmap()}};
  // Comparing whole maps also fails on a file too many, not just on a missing or different one.
  EXPECT_EQ(FilesIn(temp.Path() + u"uninstaller\\"), uninstallerFiles);
  // The bundled runtime cannot equal the one in dist, since it carries a bundle of its own, so
  // only its growth is checked. It is then taken out of the map to let the remaining files be
  // compared exactly.
  EXPECT_GT(files[u"INSTALLER.EXE"].size(), ReadWholeFile(test::DistFile(u"1032\\Software\\Installer.EXE")).size());
  files.erase(u"INSTALLER.EXE");
  const std::map<String, std::string> expected = {
      {u"EULA.RTF", "{\\rtf1 Licence}"},
      {u"FILES.RAR", ReadWholeFile(source + u"App.rar")},
      {u"INSTALLSCRIPT.TXT", InstallScriptText(project)},
      {u"LOGO.BMP", test::SmallBitmap()},
      {u"UNRAR.DLL", ReadWholeFile(test::DistFile(u"1032\\Libs\\UnRar.dll"))},
  };
  EXPECT_EQ(files, expected);
  // Only the image data is expected, without the 22 bytes that stand before it in App.ico.
  EXPECT_EQ(ResourceBytes(installFile, MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(1), 0), "ICON");
  const auto leftovers = FilesIn(builder + u"Assemble\\");
  // The name of the first leftover is added for the failure message. The inner check is needed
  // because an empty map has no first element to read.
  EXPECT_TRUE(leftovers.empty()) << (leftovers.empty() ? "" : ToUtf8(leftovers.begin()->first));
  // The intermediate zips and the half-made uninstaller are written beside the builder, outside
  // the Assemble folder, so each is looked for by name.
  EXPECT_EQ(GetFileAttributesW(W(builder + u"Support.zip")), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(W(builder + u"Uninstall.zip")), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(W(builder + u"Uninstall.EXE.assembling")), INVALID_FILE_ATTRIBUTES);
}

// The author's files go into the bundle through links where the volume allows them: the
// compile must leave them as they were, read-only ones included, and leave nothing behind.
TEST_F(CommandLineCompile, TwiceOverReadOnlyFilesLeavesThemAsTheyWere) {
  const std::map<String, std::string> sources = FilesIn(source);
  SetFileAttributesW(W(source + u"App.rar"), FILE_ATTRIBUTE_READONLY);
  // The second round meets the output and the work folder that the first one left, and must
  // succeed over them as well.
  for (int round = 0; round < 2; ++round) {
    const test::ProcessOutput run = Compile();
    ASSERT_EQ(run.ExitCode, 0u) << "round " << round << ": " << run.Err;
  }
  // FilesIn compares names and bytes but not attributes, so the read-only flag is checked
  // separately: still set on the archive, and not spread to the licence.
  EXPECT_EQ(FilesIn(source), sources);
  EXPECT_NE(GetFileAttributesW(W(source + u"App.rar")) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(GetFileAttributesW(W(source + u"Eula.rtf")) & FILE_ATTRIBUTE_READONLY, 0u);
  // Windows refuses to delete a read-only file, so the flag is cleared before the temporary folder
  // is removed.
  SetFileAttributesW(W(source + u"App.rar"), FILE_ATTRIBUTE_NORMAL);

  const std::map<String, std::string> outputs = FilesIn(output + u"\\");
  ASSERT_EQ(outputs.size(), 1u) << ToUtf8(outputs.rbegin()->first);
  EXPECT_EQ(outputs.begin()->first, u"INSTALL.EXE");
  EXPECT_TRUE(FilesIn(builder + u"Assemble\\").empty());
}

// Two fields are emptied at once to show that the errors are collected, not reported one per run.
// Neither the output folder nor the work folder may even exist afterwards.
TEST_F(CommandLineCompile, ErrorsAreListedAndNothingIsWritten) {
  project.Application.ApplicationName.clear();
  project.PublishDetails[DisplayNameRow].clear();
  const test::ProcessOutput run = Compile();
  EXPECT_EQ(run.ExitCode, 1u);
  EXPECT_NE(run.Err.find("Error - No Application Name Specified"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("Error - Field Display Name Not Populated"), std::string::npos) << run.Err;
  EXPECT_EQ(GetFileAttributesW(W(output)), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(W(builder + u"Assemble")), INVALID_FILE_ATTRIBUTES);
}

// The archive is read with the builder's own UnRar.dll before anything is written.
TEST_F(CommandLineCompile, AnArchiveTheInstallerCouldNotUseIsRefused) {
  // A folder with an archive's name exists but cannot be read as a file, which sets it apart from
  // the missing one.
  CreateDirectoryW(W(source + u"Folder.rar"), nullptr);
  test::WriteBytes(source + u"Text.rar", "not a RAR archive at all");
  // This archive and the next are well formed, so their refusal rests on the entry names alone.
  // The harmless App.exe in front shows that one bad entry is enough.
  test::WriteBytes(source + u"Climbs.rar",
                   test::Rar5Archive(test::Rar5Volume({{"App.exe", "MZ"}, {".. \\Windows\\evil.dll", "MZ"}})));
  // Windows reserves the name aux in every folder and with any extension, so neither Docs nor .txt
  // makes it an ordinary file.
  test::WriteBytes(source + u"Device.rar",
                   test::Rar5Archive(test::Rar5Volume({test::Rar5File("Docs/aux.txt", "text")})));
  const std::pair<String, const char*> cases[] = {
      {u"Missing.rar", "Error - RAR File Cannot Be Read"},
      {u"Folder.rar", "Error - RAR File Cannot Be Read"},
      {u"Text.rar", "Error - RAR File Cannot Be Read"},
      {u"Climbs.rar", "would be written outside the install folder"},
      {u"Device.rar", "names a Windows device"},
      {test::HostPathToWindows(TESTDATA_DIR_HOST "/rar/test_read_format_rar5_encrypted.rar"),
       "Error - RAR File Is Encrypted: b.txt and 1 more entries need a password"},
  };
  for (const auto& [archive, says] : cases) {
    // A bare name is looked up in the source folder; the encrypted archive already comes with its
    // full path from the test data.
    project.Application.RarFileName = archive.find(u'\\') == String::npos ? source + archive : archive;
    const test::ProcessOutput run = Compile();
    EXPECT_EQ(run.ExitCode, 1u) << ToUtf8(archive);
    EXPECT_NE(run.Err.find(says), std::string::npos) << ToUtf8(archive) << ": " << run.Err;
    EXPECT_EQ(GetFileAttributesW(W(output)), INVALID_FILE_ATTRIBUTES) << ToUtf8(archive);
  }
}

// A path name that climbs out of Program Files, set in the project or on the command line,
// stops the compile before anything is written.
TEST_F(CommandLineCompile, APathNameOutsideProgramFilesIsRefused) {
  const char* says = "Error - Application Path Must Name A Folder Below Program Files";
  project.Application.PathName = u"..\\..\\windows\\Temp\\HO";
  test::ProcessOutput run = Compile();
  EXPECT_EQ(run.ExitCode, 1u);
  EXPECT_NE(run.Err.find(says), std::string::npos) << run.Err;
  // A valid name is put back first, so that the second refusal can only come from the value given
  // with --set.
  project.Application.PathName = u"Zolta Paint";
  run = Compile(u"--set \"PathName=..\\..\\windows\\Temp\\HO\"");
  EXPECT_EQ(run.ExitCode, 1u);
  EXPECT_NE(run.Err.find(says), std::string::npos) << run.Err;
  EXPECT_EQ(GetFileAttributesW(W(output)), INVALID_FILE_ATTRIBUTES);
}

// A build server is never left waiting on a window: a modal box would keep the builder running.
TEST_F(CommandLineCompile, WrongArgumentsPrintTheUsageAndNeverOpenAWindow) {
  // These go through Builder and not Compile, so no project file is written. The complaint must
  // come from reading the arguments, and its exit code is 2, where a compile that fails gives 1.
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"/compile", "Name the project file and the output folder."},
      {u"/compile --set Version=1 a.QVProj out", "Unknown field Version."},
      {u"/compile --runtime dist a.QVProj out", "Unknown option --runtime."},
  };
  for (const auto& [arguments, says] : cases) {
    const test::ProcessOutput run = Builder(arguments);
    EXPECT_EQ(run.ExitCode, 2u) << ToUtf8(arguments);
    EXPECT_NE(run.Err.find(says), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("Usage: Builder.exe /compile [options] <project.QVProj> <output folder>"),
              std::string::npos);
    EXPECT_TRUE(run.Out.empty()) << run.Out;
  }
  // Help that was asked for goes to the standard output and leaves the error stream empty, the
  // reverse of the wrong arguments above; the exit code is 2 in both cases.
  const test::ProcessOutput help = Builder(u"/?");
  EXPECT_EQ(help.ExitCode, 2u);
  EXPECT_NE(help.Out.find("--set <field>=<value>"), std::string::npos) << help.Out;
  EXPECT_TRUE(help.Err.empty()) << help.Err;
}

// Reads one value from the string table 040904B0. A missing or empty value comes back as "(none)",
// so that a failed comparison shows a readable word.
String VersionString(const std::vector<char>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) return u"(none)";
  return FromW(static_cast<const wchar_t*>(value));
}

// The stamped values read back the way Explorer's properties page reads them; the checksum the
// way the loader's own helper computes it.
TEST_F(CommandLineCompile, InstallExeCarriesTheApplicationsVersionAndAValidChecksum) {
  const test::ProcessOutput run =
      Compile(u"--set DisplayVersion=3.1.4 --set \"Publisher=Zolta Ltd\" --set \"ApplicationName=Zolta Paint Pro\"");
  ASSERT_EQ(run.ExitCode, 0u) << run.Err;
  const String installFile = output + u"\\Install.EXE";
  DWORD ignored = 0;
  // The size is zero when the file has no version information, which the next check catches before
  // the buffer is used.
  std::vector<char> info(GetFileVersionInfoSizeW(W(installFile), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(W(installFile), 0, static_cast<DWORD>(info.size()), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each number holds two parts of the version, the earlier one in the upper 16 bits: 3.1 is
  // 0x00030001, and the missing fourth part counts as zero, so 4.0 is 0x00040000.
  EXPECT_EQ(fixed->dwFileVersionMS, (3u << 16) | 1u);
  EXPECT_EQ(fixed->dwFileVersionLS, 4u << 16);
  EXPECT_EQ(fixed->dwProductVersionMS, (3u << 16) | 1u);
  const std::pair<const wchar_t*, const char16_t*> strings[] = {
      {L"ProductName", u"Zolta Paint Pro"},
      {L"CompanyName", u"Zolta Ltd"},
      {L"FileDescription", u"Zolta Paint Pro Setup"},
      {L"OriginalFilename", u"Install.EXE"},
      {L"FileVersion", u"3.1.4.0"},
      {L"ProductVersion", u"3.1.4.0"},
  };
  for (const auto& [name, value] : strings) EXPECT_EQ(VersionString(info, name), value) << ToUtf8(FromW(name));

  DWORD stored = 0, computed = 0;
  ASSERT_EQ(MapFileAndCheckSumW(W(installFile), &stored, &computed), CHECKSUM_SUCCESS);
  // A header that was never given a checksum holds zero, so this line tells that case from a wrong
  // sum.
  EXPECT_NE(stored, 0u);
  EXPECT_EQ(stored, computed);
}

// The installation's sign command from Builder.ini, replaced by --sign; a command that fails or signs
// nothing stops the compile with its output, and no Install.EXE is left.
TEST_F(CommandLineCompile, ASignCommandThatDoesNotSignStopsTheCompile) {
  test::WriteBytes(builder + u"Builder.ini", "[Sign]\r\nCommand=cmd /c echo refused by the signer & exit 3\r\n");
  // The empty options leave the command from Builder.ini in force, which prints its words and ends
  // with 3. The second command succeeds but merely echoes, so the file stays unsigned; its
  // different message also shows that --sign took the place of the first. The doubled quotes stand
  // for single ones inside the quoted option.
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"", "refused by the signer"},
      {u"--sign \"cmd /c echo \"\"%1\"\"\"", "without a signature"},
  };
  for (const auto& [options, says] : cases) {
    const test::ProcessOutput run = Compile(options);
    EXPECT_EQ(run.ExitCode, 1u) << says;
    EXPECT_NE(run.Err.find(says), std::string::npos) << run.Err;
    EXPECT_TRUE(FilesIn(output + u"\\").empty());
    EXPECT_TRUE(FilesIn(builder + u"Assemble\\").empty());
  }
}

TEST_F(CommandLineCompile, AMissingRuntimeIsAClearFailure) {
  // This removes the runtime from the test's own copy of the builder, so dist and the other tests
  // keep theirs.
  DeleteFileW(W(builder + u"1032\\Software\\Installer.EXE"));
  const test::ProcessOutput run = Compile();
  EXPECT_EQ(run.ExitCode, 1u);
  EXPECT_NE(run.Err.find("Installer.EXE"), std::string::npos) << run.Err;
  EXPECT_EQ(GetFileAttributesW(W(output + u"\\Install.EXE")), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace zi
