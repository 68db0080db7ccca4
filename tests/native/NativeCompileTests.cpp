// NativeCompileTests.cpp — zoltas-compile in process over real files: the same bytes every time, stamped
// values, its exit codes, signing through osslsigncode, and the deployment manifests.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder/core/InstallScriptWriter.h"
#include "builder/core/PathMap.h"
#include "builder/core/ProjectFile.h"
#include "builder/core/pe/VersionResource.h"
#include "builder/posix/NativeCompile.h"
#include "common/core/ZipExtract.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/SmallPeImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TimeZone.h"

namespace zi {
namespace {

namespace fs = std::filesystem;
using namespace test::pe;

// The two version keys share type and name and differ only in language, which lets a test tell the
// runtime's own version resource from the one the compiler stamps.
const ResourceKey kRuntimeVersion{ResourceName::Number(kRtVersion), ResourceName::Number(1), 0};
const ResourceKey kStampedVersion{ResourceName::Number(kRtVersion), ResourceName::Number(1), kVersionLanguage};
// The resource whose bytes are a zip of the bundled files; Unpacked extracts it.
const ResourceKey kBundle{ResourceName::Number(10), {u"SUPPORTFILES", 0}, 0x800};

struct Outcome {
  // Starts at a value that none of the tests expects, so an Outcome that was never filled in
  // cannot pass for a successful run.
  int exitCode = -1;
  std::string out, err;
};

// Returns the raw std::system status, so callers compare it with zero only. The redirection covers
// just the last command of a list, so pass a single command.
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// The winget schemas' verdict on the manifests in folder, and whether they name the installer's SHA-256:
// empty when they pass.
std::string WingetProblems(const fs::path& folder, const fs::path& installer) {
  // The report goes beside the manifest folder, not into it, so that the validator does not meet
  // its own output among the manifests.
  const fs::path report = folder.parent_path() / "winget-report.txt";
  // Single quotes keep spaces in the paths intact; a path holding an apostrophe would end its
  // quote early.
  const std::string command = std::string("python3 '") + WINGET_VALIDATOR + "' '" + WINGET_SCHEMA_DIR + "' '" +
                              folder.string() + "' '" + installer.string() + "' >'" + report.string() + "' 2>&1";
  // This is the wait status, not the bare exit code: on Linux a validator that exits with 1 shows
  // up in the message as "exit 256".
  const int status = std::system(command.c_str());
  const std::string said = ReadWholeFile(report.u16string());
  // Any output counts as a problem even when the status is zero, so a warning from the validator
  // fails the test too.
  return status == 0 && said.empty() ? std::string{} : "exit " + std::to_string(status) + ": " + said;
}

// What winget's identifier keeps of a name: no spaces or dots.
String IdentifierOf(const String& name) {
  // For example, "Paint Pro 2.0" becomes "PaintPro20". The other characters are kept as they are.
  String kept;
  for (const char16_t c : name) {
    if (c != u' ' && c != u'.') kept.push_back(c);
  }
  return kept;
}

// Lays out a small runtime and a project with its source files in a temporary folder, then drives
// RunNativeCompiler on them. Tests that change project in memory must write it again with
// WriteProjectFile, because the compiler reads the file on disk.
class NativeCompile : public ::testing::Test {
 protected:
  // Must stay the first member: the initialisers of the paths below call temp.Path(), and members
  // are initialised in the order of their declaration.
  test::TempFolder temp;
  fs::path runtime = temp.Path() / "dist";
  fs::path source = temp.Path() / "src";
  fs::path projectFile = source / "Paint.QVProj";
  InstallerProject project = test::FilledProject();

  void SetUp() override {
    fs::create_directories(runtime / "1032/Software");
    fs::create_directories(runtime / "1032/Libs");
    fs::create_directories(source);
    // The runtime gets a version resource of its own, so that a test can see whether stamping
    // replaces it or merely adds a second one.
    ResourceTable table;
    table[kRuntimeVersion] = InMemory("the runtime's own version");
    test::TempFolder::WriteBytes((runtime / "1032/Software/Installer.EXE").u16string(), SmallImage(table, true, ""));
    test::TempFolder::WriteBytes((runtime / "1032/Libs/UnRar.dll").u16string(), SmallImage({}, false, ""));
    // A real archive is used, and its bytes can later be looked for unchanged in the bundle and in
    // the installer.
    fs::copy_file(fs::path(RAR_TESTDATA_DIR) / "stored_rar5.rar", source / "App.rar");
    test::TempFolder::WriteBytes((source / "Eula.rtf").u16string(), "{\\rtf1 Licence}");
    test::TempFolder::WriteBytes((source / "Logo.bmp").u16string(), test::SmallBitmap());
    // Named relative to the project file, as a project kept beside its files is.
    project.Application.RarFileName = u"App.rar";
    project.Application.EulaFileName = u"Eula.rtf";
    project.Application.LogoFileName = u"Logo.bmp";
    // No icon file is created in the source folder, so the project must not name one.
    project.Application.ExeIconFileName.clear();
    // Comes after the last field is set; anything assigned later would not reach the compiler.
    WriteProjectFile(project, projectFile.u16string());
  }

  // Puts the runtime first, then the test's options, then the two positional arguments: project
  // file and output folder.
  Outcome Compile(const StringList& options, const fs::path& output) {
    StringList arguments = {u"--runtime", runtime.u16string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(projectFile.u16string());
    arguments.push_back(output.u16string());
    return Raw(arguments);
  }

  // Runs the compiler in this process and collects what it prints. Both captures have to be closed
  // before the next call, since gtest allows only one capture per stream at a time.
  static Outcome Raw(const StringList& arguments) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Outcome run;
    // The second argument is a folder that is not there, so a run that needs the runtime depends
    // on the --runtime option.
    run.exitCode = RunNativeCompiler(arguments, u"/no/such/dist");
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
  }

  // The bundle's files, unpacked below folder.
  fs::path Unpacked(const fs::path& installer, const fs::path& folder) {
    const std::optional<ReadBack> image = ReadImage(installer.u16string());
    // EXPECT is used because ASSERT cannot return from a function that yields a value. The check
    // is therefore repeated below, and on failure the caller gets a folder into which nothing was
    // unpacked.
    EXPECT_TRUE(image && image->table.contains(kBundle));
    if (!image || !image->table.contains(kBundle)) return folder;
    // The zip is written next to the target folder, as "bundle.zip" for "bundle", so it does not
    // mix with the extracted files.
    test::TempFolder::WriteBytes(FromUtf8(folder.string() + ".zip"), image->table.at(kBundle).Bytes);
    ExtractZip(FromUtf8(folder.string() + ".zip"), folder.u16string());
    return folder;
  }
};

// The clock, the time zone and the sources' file times must not reach the installer.
TEST_F(NativeCompile, TheSameProjectGivesTheSameBytesWithTheSetValues) {
  // Kept to show afterwards that --set values apply to the compile alone and are not written back.
  const std::string projectBytes = ReadWholeFile(projectFile.u16string());
  // The second field name is in lower case on purpose: names given to --set match whatever their
  // case.
  const StringList settings = {u"--set", u"DisplayVersion=2.6.1", u"--set", u"applicationname=Paint Pro"};
  Outcome first, second;
  {
    // The zone object lives in a block of its own, so each compile runs under just one zone. The
    // second one, XYZ-7, is seven hours ahead of UTC in POSIX notation.
    const test::TimeZone zone("UTC0");
    first = Compile(settings, temp.Path() / "one");
  }
  for (const char* file : {"App.rar", "Eula.rtf", "Logo.bmp"}) {
    // Fifty hours is more than two days, so the date of each source changes as well as its time of
    // day.
    fs::last_write_time(source / file, fs::last_write_time(source / file) - std::chrono::hours(50));
  }
  {
    const test::TimeZone zone("XYZ-7");
    second = Compile(settings, temp.Path() / "two");
  }
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const fs::path installer = temp.Path() / "one/Install.EXE";
  // The installer's path is printed in its Windows form, so the expected text goes through PathMap
  // first.
  EXPECT_NE(first.out.find(ToUtf8(PathMap::ToWindows(installer.u16string()))), std::string::npos) << first.out;
  const std::string bytes = ReadWholeFile(installer.u16string());
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binaries.
  EXPECT_TRUE(bytes == ReadWholeFile((temp.Path() / "two/Install.EXE").u16string()));
  EXPECT_EQ(ReadWholeFile(projectFile.u16string()), projectBytes) << "the project file is not changed";

  const std::optional<ReadBack> image = ReadImage(installer.u16string());
  ASSERT_TRUE(image);
  // The runtime's version has to be gone, not just joined by the stamped one.
  EXPECT_FALSE(image->table.contains(kRuntimeVersion));
  ASSERT_TRUE(image->table.contains(kStampedVersion));
  const std::string& version = image->table.at(kStampedVersion).Bytes;
  // The version block opens with a 6-byte header and the 32-byte UTF-16 key VS_VERSION_INFO with
  // its terminator; padding 38 to a multiple of four puts the fixed part, which starts with this
  // signature, at offset 40.
  EXPECT_EQ(Get32(version, 40), 0xFEEF04BDu);
  EXPECT_EQ(Get32(version, 48), (2u << 16) | 6u);
  EXPECT_EQ(Get32(version, 52), 1u << 16);
  const String description = u"Paint Pro Setup";
  // Strings in the resource are UTF-16, so the search runs over the raw bytes, two per character:
  // 30 bytes for these 15 characters.
  EXPECT_NE(version.find(std::string(reinterpret_cast<const char*>(description.data()), 2 * description.size())),
            std::string::npos);
  // The checksum in the header must match the finished file, so it has to be computed after the
  // last change to the bytes.
  EXPECT_EQ(Get32(bytes, image->layout.CheckSumOffset()), ReferenceChecksum(bytes, image->layout.CheckSumOffset()));

  const fs::path bundle = Unpacked(installer, temp.Path() / "bundle");
  // Builds the script the bundle should hold: the project with both set values applied and the
  // relative file names turned into full Windows paths.
  InstallerProject stamped = project;
  stamped.Application.ApplicationName = u"Paint Pro";
  stamped.PublishDetails[DisplayVersionRow] = u"2.6.1";
  const String folder = PathMap::ToWindows(source.u16string()) + u"\\";
  stamped.Application.RarFileName = folder + u"App.rar";
  stamped.Application.EulaFileName = folder + u"Eula.rtf";
  stamped.Application.LogoFileName = folder + u"Logo.bmp";
  EXPECT_EQ(ReadWholeFile((bundle / "InstallScript.txt").u16string()), InstallScriptText(stamped));
  // The archive travels under a fixed name, Files.RAR, with its bytes untouched.
  EXPECT_TRUE(ReadWholeFile((bundle / "Files.RAR").u16string()) == ReadWholeFile((source / "App.rar").u16string()));
}

// Mistakes on the command line give exit code 2, unlike a compile that fails, which gives 1. Each
// row pairs the arguments with the message expected on the error stream ahead of the usage text.
TEST_F(NativeCompile, WrongArgumentsPrintTheUsageAndExitWithTwo) {
  const std::pair<StringList, const char*> cases[] = {
      {{}, "Name the project file and the output folder."},
      {{u"--set", u"Nope=1", u"p.QVProj", u"out"}, "Unknown field Nope."},
      {{u"--set", u"DisplayVersion", u"p.QVProj", u"out"}, "--set takes <field>=<value>"},
      {{u"p.QVProj", u"out", u"--runtime"}, "The option --runtime needs a value."},
      {{u"--map", u"C:\\src", u"p.QVProj", u"out"}, "--map takes <windows prefix>=<folder>"},
      {{u"--output", u"x", u"p.QVProj", u"out"}, "Unknown option --output."},
  };
  for (const auto& [arguments, says] : cases) {
    const Outcome run = Raw(arguments);
    EXPECT_EQ(run.exitCode, 2) << says;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: zoltas-compile [options] <project.QVProj> <output folder>"), std::string::npos);
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  // Help goes to standard output and leaves the error stream empty, yet still exits with 2, so a
  // script cannot take it for a finished compile.
  const Outcome help = Raw({u"--help"});
  EXPECT_EQ(help.exitCode, 2);
  EXPECT_NE(help.out.find("DisplayVersion"), std::string::npos) << help.out;
  EXPECT_TRUE(help.err.empty());
}

TEST_F(NativeCompile, ProjectPathsOfAnotherMachineAreMappedOrRefused) {
  // A path from the author's own machine, which means nothing here until a --map option ties its
  // prefix to a folder.
  project.Application.RarFileName = u"C:\\Users\\Author\\Release\\App.rar";
  WriteProjectFile(project, projectFile.u16string());
  const Outcome unmapped = Compile({}, temp.Path() / "out");
  EXPECT_EQ(unmapped.exitCode, 1);
  EXPECT_NE(unmapped.err.find("RAR File Cannot Be Read: no --map names the folder of"), std::string::npos)
      << unmapped.err;
  // The refusal comes before the output folder is even created.
  EXPECT_FALSE(fs::exists(temp.Path() / "out"));

  // The prefix is in lower case while the project has capitals, so matching ignores case. What
  // follows the prefix, \App.rar, is then looked up below source.
  const Outcome mapped = Compile({u"--map", u"c:\\users\\author\\release=" + source.u16string()}, temp.Path() / "out");
  EXPECT_EQ(mapped.exitCode, 0) << mapped.err;
  EXPECT_TRUE(fs::exists(temp.Path() / "out/Install.EXE"));

  // A runtime folder without the installer image counts as a failed compile, not as wrong
  // arguments, and the message names the file that was looked for.
  const Outcome noRuntime = Raw({u"--runtime", (temp.Path() / "nowhere").u16string(), projectFile.u16string(), u"out"});
  EXPECT_EQ(noRuntime.exitCode, 1);
  EXPECT_NE(noRuntime.err.find("has no 1032/Software/Installer.EXE"), std::string::npos) << noRuntime.err;
}

// A licence or logo the installer could not show is refused as the report's error, before anything
// is written.
TEST_F(NativeCompile, ALicenceOrLogoThatIsNoFileOfItsKindIsRefused) {
  const String folder = PathMap::ToWindows(source.u16string()) + u"\\";
  // Each row holds a function that spoils one source file and the error it should cause. The
  // lambdas capture nothing, so they convert to plain function pointers. "BM logo" starts like a
  // bitmap, which shows that the first two letters alone are not enough.
  const std::pair<void (*)(const fs::path&), String> cases[] = {
      {[](const fs::path& src) { fs::remove(src / "Eula.rtf"); },
       u"Error - EULA File Not Found: " + folder + u"Eula.rtf"},
      {[](const fs::path& src) { test::TempFolder::WriteBytes((src / "Logo.bmp").u16string(), "BM logo"); },
       u"Error - Logo File Is Not A Bitmap: " + folder + u"Logo.bmp"},
  };
  for (const auto& [spoil, says] : cases) {
    // Both files are restored for each row. Without this the licence removed by the first row
    // would still be missing in the second, and its error would come up instead of the logo's.
    test::TempFolder::WriteBytes((source / "Eula.rtf").u16string(), "{\\rtf1 Licence}");
    test::TempFolder::WriteBytes((source / "Logo.bmp").u16string(), test::SmallBitmap());
    spoil(source);
    const Outcome run = Compile({}, temp.Path() / "out");
    EXPECT_EQ(run.exitCode, 1) << ToUtf8(says);
    // Compared as a whole, so this one line must be all that reaches the error stream.
    EXPECT_EQ(run.err, ToUtf8(says) + " (Program Details)\n");
    EXPECT_FALSE(fs::exists(temp.Path() / "out"));
  }
}

// The winget manifests of every scope validate against the 1.10 schemas; the uninstall entry's key is the
// product code, and the Intune rule looks for it where the scope puts it.
TEST_F(NativeCompile, WingetManifestsAndIntuneFilesForEveryScope) {
  // An empty scope and "choose" both appear as a machine install that raises its own rights; only
  // "currentuser" moves the manifest and the detection key to the user.
  const struct {
    const char16_t* scope;
    const char* installers;  // the Scope lines of the installer manifest
    const char* entry;       // where the detection looks
  } cases[] = {
      {u"", "  Scope: machine\n  ElevationRequirement: elevatesSelf\n", "HKEY_LOCAL_MACHINE\\SOFTWARE"},
      {u"currentuser", "  Scope: user\n", "HKEY_CURRENT_USER\\SOFTWARE"},
      {u"choose", "  Scope: machine\n  ElevationRequirement: elevatesSelf\n", "HKEY_LOCAL_MACHINE\\SOFTWARE"},
  };
  for (const auto& c : cases) {
    const fs::path out = temp.Path() / "out", winget = temp.Path() / "winget";
    // Clears the previous round's results, which could otherwise satisfy this round's checks.
    fs::remove_all(out);
    fs::remove_all(winget);
    const Outcome run =
        Compile({u"--winget", winget.u16string(), u"--set", String(u"InstallScope=") + c.scope, u"--set",
                 u"Publisher=Zolta Ltd", u"--set", u"DisplayVersion=2.6.1", u"--set",
                 u"installerurl=https://example.com/zolta/Install.EXE", u"--set", u"KeyName=ZoltaPaint"},
                out);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path installer = out / "Install.EXE";
    EXPECT_EQ(WingetProblems(winget, installer), "") << ToUtf8(c.scope);
    // The publisher "Zolta Ltd" loses its space, and a dot joins it to the application name
    // reduced in the same way. The manifest's file name is built from this identifier.
    const String id = u"ZoltaLtd." + IdentifierOf(project.Application.ApplicationName);
    const std::string manifest = ReadWholeFile((winget / (id + u".installer.yaml")).u16string());
    EXPECT_NE(manifest.find(c.installers), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("ProductCode: 'ZoltaPaint'\n"), std::string::npos) << manifest;
    // This name is not set on the command line, so it has to come from the project file.
    EXPECT_NE(manifest.find("AppsAndFeaturesEntries:\n- DisplayName: 'value B'\n"), std::string::npos) << manifest;
    // Only when the user may choose does the manifest carry the /currentuser switch, and only then
    // must the uninstall command say /allusers outright.
    const bool chosen = String(c.scope) == u"choose";
    EXPECT_EQ(manifest.find("Custom: '/currentuser'") != std::string::npos, chosen) << manifest;
    const std::string rule = ReadWholeFile((winget / "Intune detection.txt").u16string());
    // The line ending is part of the search text, so a longer key that merely begins with
    // ZoltaPaint would not match.
    EXPECT_NE(rule.find(std::string(c.entry) + "\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZoltaPaint\r\n"),
              std::string::npos)
        << rule;
    EXPECT_NE(rule.find("Value name: DisplayVersion\r\n"), std::string::npos) << rule;
    EXPECT_NE(ReadWholeFile((winget / "Intune detection.ps1").u16string()).find("-eq '2.6.1'"), std::string::npos);
    EXPECT_NE(ReadWholeFile((winget / "Intune commands.txt").u16string())
                  .find(chosen ? "Uninstall command: Install.EXE /quiet /uninstall /allusers\r\n"
                               : "Uninstall command: Install.EXE /quiet /uninstall\r\n"),
              std::string::npos);
  }
}

// A value the manifest needs missing or not allowed: nothing is compiled or written.
TEST_F(NativeCompile, AWingetManifestThatCannotBeMadeStopsTheCompileFirst) {
  // The rows cover a missing address, one that is not https, a display version with a slash, and
  // an identifier without a dot. The text expected names the option or field to correct.
  const struct {
    StringList settings;
    const char* says;
  } cases[] = {
      {{}, "--set InstallerUrl=https://"},
      {{u"--set", u"InstallerUrl=ftp://example.com/Install.EXE"}, "--set InstallerUrl=https://"},
      {{u"--set", u"InstallerUrl=https://example.com/", u"--set", u"DisplayVersion=2/6"}, "Display Version"},
      {{u"--set", u"InstallerUrl=https://example.com/", u"--set", u"PackageIdentifier=NoDot"}, "package identifier"},
  };
  for (const auto& c : cases) {
    StringList options = {u"--winget", (temp.Path() / "winget").u16string()};
    options.insert(options.end(), c.settings.begin(), c.settings.end());
    const Outcome run = Compile(options, temp.Path() / "out");
    EXPECT_EQ(run.exitCode, 1) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // Both folders must be absent, which shows that the manifest's values are checked before the
    // compile starts to write.
    EXPECT_FALSE(fs::exists(temp.Path() / "out")) << c.says;
    EXPECT_FALSE(fs::exists(temp.Path() / "winget")) << c.says;
  }
}

// Adds a throwaway certificate and a signing command to the fixture, so the tests below produce
// and check real signatures. They need openssl and osslsigncode on the machine.
class NativeSigning : public NativeCompile {
 protected:
  fs::path key = temp.Path() / "key.pem", certificate = temp.Path() / "cert.pem";
  String command;

  void SetUp() override {
    // Has to run first, as it creates the runtime and project that these tests compile.
    NativeCompile::SetUp();
    // Made for this run only: no key is ever kept in the repository.
    ASSERT_EQ(Shell("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Zoltas-Test -keyout '" + key.string() +
                    "' -out '" + certificate.string() + "'"),
              0);
    // The compiler puts the file to sign in place of %1. The signed copy replaces the original
    // only if signing succeeded, and the double quotes let the path contain spaces.
    command = FromUtf8("osslsigncode sign -certs '" + certificate.string() + "' -key '" + key.string() +
                       "' -in \"%1\" -out \"%1.signed\" && mv \"%1.signed\" \"%1\"");
  }

  // The certificate is self-signed, so it also serves as the authority it is checked against.
  bool Verified(const fs::path& file) {
    return Shell("osslsigncode verify -CAfile '" + certificate.string() + "' -in '" + file.string() + "'") == 0;
  }
};

TEST_F(NativeSigning, SignsTheBundledRuntimeTheLibraryAndInstallExe) {
  // The space in the output folder's name tests that the signing command receives its path whole.
  const Outcome run = Compile({u"--sign", command}, temp.Path() / "signed out");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const fs::path installer = temp.Path() / "signed out/Install.EXE";
  EXPECT_TRUE(Verified(installer));
  const fs::path bundle = Unpacked(installer, temp.Path() / "bundle");
  EXPECT_TRUE(Verified(bundle / "Installer.EXE"));
  EXPECT_TRUE(Verified(bundle / "UnRar.dll"));
  // Signing must work on copies: a signed runtime would change the input of every later compile.
  EXPECT_FALSE(Verified(runtime / "1032/Software/Installer.EXE")) << "the runtime itself is left as it is";
}

// The manifest names the installer as published: signed.
TEST_F(NativeSigning, TheWingetManifestNamesTheSignedInstaller) {
  const fs::path winget = temp.Path() / "winget";
  const Outcome run = Compile(
      {u"--sign", command, u"--winget", winget.u16string(), u"--set", u"InstallerUrl=https://example.com/Install.EXE"},
      temp.Path() / "signed out");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(Verified(temp.Path() / "signed out/Install.EXE"));
  // The validator compares the manifest's SHA-256 with the file on disk. Signing changes those
  // bytes, so a hash taken earlier would not match.
  EXPECT_EQ(WingetProblems(winget, temp.Path() / "signed out/Install.EXE"), "");
}

// Anyone holding the project, its files and the runtime can check a published installer, signed or not:
// the rebuild takes the bundled files' signatures from it, and only Install.EXE's own is left out.
TEST_F(NativeSigning, VerifyPassesOnARebuildAndASignedInstallerAndNamesWhatDiffers) {
  const StringList version = {u"--set", u"DisplayVersion=2.6.1"};
  StringList signing = {u"--sign", command};
  signing.insert(signing.end(), version.begin(), version.end());
  ASSERT_EQ(Compile(version, temp.Path() / "plain").exitCode, 0);
  ASSERT_EQ(Compile(signing, temp.Path() / "signed").exitCode, 0);
  ASSERT_TRUE(Verified(temp.Path() / "signed/Install.EXE"));
  // Verifying takes the project file as its only positional argument; there is no output folder,
  // because the published installer is what the rebuild is compared with.
  const auto verify = [&](const fs::path& published, StringList settings) {
    StringList arguments = {u"--runtime", runtime.u16string(), u"--verify", published.u16string()};
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    arguments.push_back(projectFile.u16string());
    return Raw(arguments);
  };
  for (const char* published : {"plain/Install.EXE", "signed/Install.EXE"}) {
    const Outcome same = verify(temp.Path() / published, version);
    EXPECT_EQ(same.exitCode, 0) << published << same.err;
    EXPECT_NE(same.out.find("is what this project and runtime compile to"), std::string::npos) << same.out;
    // The same project with 2.6.2 in place of 2.6.1 must be reported as different, so the settings
    // used for publishing have to be repeated exactly.
    const Outcome changed = verify(temp.Path() / published, {u"--set", u"DisplayVersion=2.6.2"});
    EXPECT_EQ(changed.exitCode, 1) << published;
    EXPECT_NE(changed.err.find("is not what this project and runtime compile to: it differs first in "),
              std::string::npos)
        << changed.err;
  }
  std::string bytes = ReadWholeFile((temp.Path() / "signed/Install.EXE").u16string());
  // The length of 8 is given because the marker ends in a zero byte, which would otherwise be
  // dropped. Finding it also shows that the archive lies in the installer uncompressed.
  const std::size_t archive = bytes.find(std::string("Rar!\x1a\x07\x01\x00", 8));
  ASSERT_NE(archive, std::string::npos);
  // Flips a single bit 100 bytes into the archive, past its marker. The file keeps its length, so
  // only a comparison of contents can notice it.
  bytes[archive + 100] ^= 1;
  test::TempFolder::WriteBytes((temp.Path() / "altered.EXE").u16string(), bytes);
  const Outcome altered = verify(temp.Path() / "altered.EXE", version);
  EXPECT_EQ(altered.exitCode, 1);
  EXPECT_NE(altered.err.find("differs first in the bundle (SUPPORTFILES, byte "), std::string::npos) << altered.err;
}

TEST_F(NativeSigning, AFailedOrMissingSignatureStopsTheCompile) {
  // The rows are a signer that explains itself and fails, one that fails silently, and one that
  // reports success without signing. The last shows that the result is inspected and the exit code
  // alone is not enough.
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"echo signer says no; exit 3", "signer says no"},
      {u"false \"%1\"", "with exit code 1"},
      {u"true", "without a signature"},
  };
  for (const auto& [sign, says] : cases) {
    const Outcome run = Compile({u"--sign", sign}, temp.Path() / "out");
    EXPECT_EQ(run.exitCode, 1) << says;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    // is_empty throws if the folder does not exist, so here, unlike in the refusals above, the
    // output folder is expected to have been created.
    EXPECT_TRUE(fs::is_empty(temp.Path() / "out")) << "neither Install.EXE nor its partial file is left";
  }
  // The failure comes at the last step: Install.EXE itself.
  const String signsAllButTheInstaller = u"case \"%1\" in *.partial) exit 4;; esac; " + command;
  // The command exits with 4 for a name ending in .partial and signs the others normally, so the
  // runtime and the library succeed first. The installer is signed under its partial name, which
  // is why that name appears in the error.
  const Outcome last = Compile({u"--sign", signsAllButTheInstaller}, temp.Path() / "out");
  EXPECT_EQ(last.exitCode, 1);
  EXPECT_NE(last.err.find("Install.EXE.partial"), std::string::npos) << last.err;
  EXPECT_TRUE(fs::is_empty(temp.Path() / "out"));
}

}  // namespace
}  // namespace zi
