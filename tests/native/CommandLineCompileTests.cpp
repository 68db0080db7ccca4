// CommandLineCompileTests.cpp — the console compile: exit codes, what goes to stdout and stderr.
#include <gtest/gtest.h>

#include "builder/core/ArchiveFindings.h"
#include "builder/core/CommandLineCompile.h"
#include "builder/core/PathMap.h"
#include "builder/core/ProjectFile.h"
#include "builder/core/SignCommand.h"
#include "tests/support/BuilderFakes.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

// The installer is the runtime copy as it is.
class PassThroughResources : public ExecutableResources {
 public:
  explicit PassThroughResources(test::MemoryFileSystem& files) : files_(files) {}
  bool AddSupportBundle(const String& exe, const String&, const String&, const String& output) override {
    // The copy is taken with at(), which throws when exe is absent, so a compile passes only if
    // its runtime copy is already in the file map when the bundle is made.
    files_.files[output] = files_.files.at(exe);
    return true;
  }
  bool ReplaceExeIcon(const String&, const String&) override { return true; }
  bool StampVersion(const String&, const VersionStamp&) override { return true; }

 private:
  test::MemoryFileSystem& files_;
};

// Runs the console compile with only the project file on the real disk: Run writes it there and
// RunFile has it read back, while the builder's folder, the sources and the output live in the
// memory file system. Printed lines pile up in out and err for the length of a test, so a test
// that runs more than once clears err in between.
class CommandLineCompileTest : public ::testing::Test {
 public:
  test::TempFolder disk;
  test::MemoryFileSystem files;
  PassThroughResources resources{files};
  test::ScriptedLister archives;
  StringList out, err;

  void SetUp() override {
    // D: exists but D:\Out does not, so a run that succeeds has had to create the output folder.
    // There is no Q: drive, which gives the last test a folder that cannot be made.
    files.folders = {u"C:", u"C:\\Builder", u"D:"};
    files.files = {{u"C:\\Builder\\1032\\Software\\Installer.EXE", "MZ runtime"},
                   {u"C:\\Builder\\1032\\Libs\\UnRar.dll", "MZ unrar"},
                   {u"C:\\src\\Eula.rtf", "{\\rtf1}"},
                   {u"C:\\src\\Logo.bmp", test::SmallBitmap()},
                   {u"C:\\src\\Paint.ico", test::SmallIcon()}};
    files.folders.insert({u"C:\\Builder\\1032", u"C:\\Builder\\1032\\Software", u"C:\\Builder\\1032\\Libs"});
  }

  int Run(const InstallerProject& project, const String& output = u"D:\\Out",
          const std::vector<FieldSetting>& settings = {}) {
    const String file = disk.File("p.QVProj");
    WriteProjectFile(project, file);
    return RunFile(file, output, settings);
  }
  int RunFile(const String& file, const String& output = u"D:\\Out", const std::vector<FieldSetting>& settings = {}) {
    // The members are filled by position. The two sinks capture the fixture, and the last function
    // hands a path back as it is, so the project's Windows paths are looked up in the memory file
    // system unchanged.
    ConsoleCompileContext context{u"C:\\Builder\\",
                                  files,
                                  resources,
                                  archives,
                                  [this](const String& line) { out.push_back(line); },
                                  [this](const String& line) { err.push_back(line); },
                                  nullptr,
                                  u"",
                                  [](const String& path) { return path; }};
    CommandLineRequest request;
    request.ProjectFile = file;
    request.OutputFolder = output;
    request.Settings = settings;
    return RunCommandLineCompile(request, context);
  }
};

// Only /compile and /? are the command line's; anything else opens the window (a project to open).
TEST(CommandLine, RecognisesOnlyTheCompileRequest) {
  using Kind = ParsedCommandLine::Kind;
  // nullopt stands for a command line that is no compile request, Wrong for a compile request that
  // cannot be carried out. Besides the options exactly two names must remain: one, none or three
  // are wrong. /compiler shows that the switch has to match whole and not merely begin alike.
  const std::pair<StringList, std::optional<Kind>> cases[] = {
      {{u"/compile", u"p.QVProj", u"out"}, Kind::Compile},
      {{u"/COMPILE", u"p.QVProj", u"out"}, Kind::Compile},
      {{u"-compile", u"p.QVProj", u"D:\\x"}, Kind::Compile},
      {{u"/compile", u"p.QVProj"}, Kind::Wrong},
      {{u"/compile"}, Kind::Wrong},
      {{u"/compile", u"a", u"b", u"c"}, Kind::Wrong},
      {{u"/?"}, Kind::Help},
      {{u"/compile", u"--set", u"DisplayVersion=2.6", u"--sign", u"sign \"%1\"", u"p", u"o"}, Kind::Compile},
      {{u"/compile", u"--set", u"Nope=1", u"p", u"o"}, Kind::Wrong},
      {{u"/compile", u"--set", u"Comments=two\nlines", u"p", u"o"}, Kind::Wrong},
      {{u"/compile", u"--runtime", u"dist", u"p", u"o"}, Kind::Wrong},  // the native compiler's only
      {{u"p.QVProj"}, std::nullopt},
      {{u"/compiler", u"p.QVProj", u"out"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [arguments, kind] : cases) {
    const std::optional<ParsedCommandLine> parsed = ParseBuilderCommandLine(arguments);
    // The count is printed here and not the last argument, because one case has no arguments and
    // back() on an empty list is undefined. Below, kind is set only for cases with at least one
    // argument.
    EXPECT_EQ(parsed.has_value(), kind.has_value()) << arguments.size();
    if (parsed && kind) {
      EXPECT_EQ(parsed->What, *kind) << ToUtf8(arguments.back());
    }
  }
  EXPECT_EQ(ParseBuilderCommandLine({u"-compile", u"p.QVProj", u"D:\\x"})->Request.OutputFolder, u"D:\\x");
  // The request is copied out of the temporary result. The first = ends the field name, so
  // publisher=A=B gives the value A=B, and --sign is still taken as an option after the two names.
  const CommandLineRequest set =
      ParseBuilderCommandLine({u"/compile", u"--set", u"publisher=A=B", u"p", u"o", u"--sign", u"s \"%1\""})->Request;
  ASSERT_EQ(set.Settings.size(), 1u);
  EXPECT_EQ(set.Settings[0].Field, u"publisher");
  EXPECT_EQ(set.Settings[0].Value, u"A=B");
  EXPECT_EQ(set.SignCommand, u"s \"%1\"");
}

// Each program lists its own options; the fields are the project's.
TEST(CommandLine, TheUsageListsEachProgramsOptions) {
  const StringList common = {
      u"Compiles the project into <output folder>\\Install.EXE without the window.",
      u"Options:",
      u"  --set <field>=<value>  use this value for one compile; the project file is not changed (repeatable)",
      u"  --sign \"<command>\"     sign the bundled runtime, UnRar.dll and Install.EXE; \"%1\" is the file",
      u"  --winget <folder>      also write there the winget manifests of the signed Install.EXE, the Intune",
      u"                         detection rule and the install and uninstall command lines",
      u"  --verify <Install.EXE> rebuild the project and compare it with this installer, its signature left out;",
      u"                         no output folder: exit 0 when equal, 1 naming where they first differ"};
  const StringList nativeOnly = {
      u"  --runtime <folder>     the builder installation holding 1032/ (default: the dist/ built beside)",
      u"  --map <prefix>=<folder> where the project's Windows paths below prefix are (repeatable;",
      u"                         Z:\\ is /; a relative path is taken from the project file's folder)"};
  const String exitCodes =
      u"Exit codes: 0 compiled (--verify: equal); 1 a project or compile error (--verify: they differ); 2 wrong "
      u"arguments.";
  StringList builder = {u"Usage: Builder.exe /compile [options] <project.QVProj> <output folder>"};
  builder.insert(builder.end(), common.begin(), common.end());
  StringList native = {u"Usage: zoltas-compile [options] <project.QVProj> <output folder>"};
  native.insert(native.end(), common.begin(), common.end());
  native.insert(native.end(), nativeOnly.begin(), nativeOnly.end());
  for (auto& [program, expected] :
       {std::pair{CompilerProgram::Builder, builder}, std::pair{CompilerProgram::Native, native}}) {
    StringList usage = CompileUsage(program);
    ASSERT_EQ(usage.size(), expected.size() + 3);
    EXPECT_TRUE(usage[usage.size() - 3].starts_with(u"Fields: ")) << ToUtf8(usage[usage.size() - 3]);
    EXPECT_EQ(usage[usage.size() - 2],
              u"Values for --winget (--set): PackageIdentifier InstallerUrl License ShortDescription");
    EXPECT_EQ(usage.back(), exitCodes);
    usage.resize(expected.size());
    EXPECT_EQ(usage, expected);
  }
}

// A request compiles; help prints the usage to stdout, wrong arguments what is wrong and the usage to stderr.
TEST(CommandLine, HelpAndWrongArgumentsAnswerWithTheUsageAndTwo) {
  const StringList usage = CompileUsage(CompilerProgram::Native);
  StringList wrong = {u"Unknown option --output."};
  wrong.insert(wrong.end(), usage.begin(), usage.end());
  struct Case {
    StringList arguments;
    int exit;
    StringList out, err, compiled;
  };
  const Case cases[] = {
      {{u"p.QVProj", u"out"}, 0, {}, {}, {u"p.QVProj"}},
      {{u"p.QVProj", u"-h"}, 2, usage, {}, {}},
      {{u"--output", u"x", u"p.QVProj", u"out"}, 2, {}, wrong, {}},
  };
  for (const Case& c : cases) {
    StringList out, err, compiled;
    // The callback only notes the project and returns 0, so an empty compiled list proves that
    // help and wrong arguments stop short of the compile, and the first case's 0 is the callback's
    // own answer.
    const int exit = AnswerCommandLine(
        ParseNativeCommandLine(c.arguments), CompilerProgram::Native,
        [&](const CommandLineRequest& request) {
          compiled.push_back(request.ProjectFile);
          return 0;
        },
        [&](const String& line) { out.push_back(line); }, [&](const String& line) { err.push_back(line); });
    EXPECT_EQ(exit, c.exit) << ToUtf8(c.arguments.back());
    EXPECT_EQ(out, c.out) << ToUtf8(c.arguments.back());
    EXPECT_EQ(err, c.err) << ToUtf8(c.arguments.back());
    EXPECT_EQ(compiled, c.compiled) << ToUtf8(c.arguments.back());
  }
}

// Windows names match without regard to case, the longest prefix first; the rest keeps its case.
TEST(PathMap, WindowsPathsFindTheirNativeFolders) {
  const PathMap map(
      std::vector<PathMapping>{{u"C:\\Work", u"/srv/work"}, {u"c:\\work\\Art\\", u"/mnt/art/"}, {u"D:/", u"/d"}});
  // C:\Work\Art\Logo.bmp fits two prefixes and the longer one wins, giving /mnt/art/Logo.bmp.
  // C:\Workshop\x fits neither, because a prefix has to end where a folder name ends. Z: maps to /
  // with no entry in the map, while E: has no folder and gives nullopt.
  const std::pair<const char16_t*, std::optional<String>> cases[] = {
      {u"C:\\Work\\App.rar", u"/srv/work/App.rar"},
      {u"c:\\WORK\\Sub\\Eula.RTF", u"/srv/work/Sub/Eula.RTF"},
      {u"C:\\Work\\Art\\Logo.bmp", u"/mnt/art/Logo.bmp"},
      {u"C:\\Work", u"/srv/work/"},
      {u"C:\\Workshop\\x", std::nullopt},
      {u"D:\\x.ico", u"/d/x.ico"},
      {u"Z:\\home\\ci\\App.rar", u"/home/ci/App.rar"},
      {u"E:\\App.rar", std::nullopt},
  };
  for (const auto& [windows, native] : cases) EXPECT_EQ(map.ToNative(windows), native) << ToUtf8(windows);
  // A mapping given for Z: takes the place of the built-in one to the root. ToWindows is static
  // and knows no mappings, so a native path turns into one below Z: whatever the map holds.
  EXPECT_EQ(PathMap(std::vector<PathMapping>{{u"Z:\\", u"/chroot"}}).ToNative(u"Z:\\tmp\\a"), u"/chroot/tmp/a");
  EXPECT_EQ(PathMap::ToWindows(u"/home/ci/out"), u"Z:\\home\\ci\\out");
}

TEST(SignCommand, EveryPercentOneBecomesTheFile) {
  // All four places are filled, also where %1 is part of a longer name: "%1.signed" becomes
  // "/o/I.EXE.signed".
  EXPECT_EQ(ExpandSignCommand(u"sign -in \"%1\" -out \"%1.signed\" && mv \"%1.signed\" \"%1\"", u"/o/I.EXE"),
            u"sign -in \"/o/I.EXE\" -out \"/o/I.EXE.signed\" && mv \"/o/I.EXE.signed\" \"/o/I.EXE\"");
  EXPECT_EQ(ExpandSignCommand(u"100% sure %2 %", u"x"), u"100% sure %2 %");
}

TEST_F(CommandLineCompileTest, CompilesPrintsWarningsAndThePath) {
  InstallerProject p = test::FilledProject();
  // Without a logo the check gives a warning, which belongs on stdout and leaves the exit code at
  // 0; the path of the installer is the last line.
  p.Application.LogoFileName.clear();
  EXPECT_EQ(Run(p), 0);
  EXPECT_TRUE(err.empty());
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), u"Warning - Default logo will be used (Program Details)");
  EXPECT_EQ(out.back(), u"D:\\Out\\Install.EXE");
  EXPECT_TRUE(files.files.contains(u"D:\\Out\\Install.EXE"));
  EXPECT_TRUE(files.folders.contains(u"D:\\Out")) << "a missing output folder is created";
}

TEST_F(CommandLineCompileTest, ErrorsGoToStderrAndNothingIsWritten) {
  InstallerProject p;
  ResetProject(p);
  const auto before = files.files;
  EXPECT_EQ(Run(p), 1);
  EXPECT_EQ(err.size(), 7u);
  EXPECT_EQ(err.front(), u"Error - No Application Name Specified (Program Details)");
  EXPECT_EQ(files.files, before);
  // The file map would not show an empty folder, so the working folder is looked for separately.
  EXPECT_FALSE(files.folders.contains(u"C:\\Builder\\Assemble"));
}

// The archive is read with the builder's library before anything is written: one the installer
// could not read or would refuse is an error.
TEST_F(CommandLineCompileTest, AnArchiveTheInstallerWouldRefuseIsAnError) {
  struct Case {
    ArchiveListing listing;
    const char16_t* says;
  };
  // A message in the listing means the archive could not be read at all. In the other cases one
  // bad entry is enough: ".. " with a space after the dots still counts as leaving the folder,
  // since Windows drops spaces at the end of a name, and aux.txt is a device in spite of its
  // extension and its folder.
  const Case cases[] = {
      {{{}, 0, u"the archive does not exist"}, u"Error - RAR File Cannot Be Read: the archive does not exist"},
      {{{u"App.exe", u".. \\x.dll"}, 0, u""}, u"Error - The archive entry \".. \\x.dll\" would be written outside"},
      {{{u"Docs", u"Docs\\aux.txt"}, 0, u""}, u"Error - The archive entry \"Docs\\aux.txt\" names a Windows device"},
  };
  for (const Case& c : cases) {
    archives.listing = c.listing;
    err.clear();
    const auto before = files.files;
    EXPECT_EQ(Run(test::FilledProject()), 1);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_TRUE(err[0].starts_with(c.says)) << ToUtf8(err[0]);
    EXPECT_EQ(files.files, before);
  }
  EXPECT_EQ(archives.asked.back(), test::FilledProject().Application.RarFileName);

  // Repeated names count one by one. Only the first kListedRefusals refusals get a line of their
  // own and the other 5 are summed up in one, hence kListedRefusals + 1 lines.
  archives.listing.Names.assign(kListedRefusals + 5, u"..\\x");
  err.clear();
  EXPECT_EQ(Run(test::FilledProject()), 1);
  ASSERT_EQ(err.size(), kListedRefusals + 1);
  EXPECT_EQ(err.back(), u"Error - 5 more archive entries are refused (Program Details)");
}

// --set names the main program for one compile; the archive must hold it, or nothing is written.
TEST_F(CommandLineCompileTest, AMainProgramSetForTheCompileMustBeAFileOfTheArchive) {
  archives.listing.Names = {u"Bin\\Paint.exe", u"app.ico"};
  // The name has to be the entry's whole path: Paint.exe alone does not find Bin\Paint.exe. A path
  // that climbs out of the install folder gets just the error about its place, not a second one
  // about being absent from the archive.
  const std::tuple<const char16_t*, int, StringList> cases[] = {
      {u"Bin\\Paint.exe", 0, {}},
      {u"Paint.exe", 1, {u"Error - Main Program Not Found In The RAR File: Paint.exe (Program Details)"}},
      {u"..\\Paint.exe",
       1,
       {u"Error - Main Program Must Be A Program (.exe) Below The Install Folder (Program Details)"}},
  };
  for (const auto& [program, exit, errors] : cases) {
    err.clear();
    // An installer from the case before would otherwise still be there and make a refused compile
    // look as if it had written one.
    files.files.erase(u"D:\\Out\\Install.EXE");
    EXPECT_EQ(Run(test::FilledProject(), u"D:\\Out", {{u"mainprogram", program}}), exit) << ToUtf8(program);
    EXPECT_EQ(err, errors);
    EXPECT_EQ(files.files.contains(u"D:\\Out\\Install.EXE"), exit == 0) << ToUtf8(program);
  }
}

TEST_F(CommandLineCompileTest, UnreadableProjectOrFailedCompileExitsWithOne) {
  EXPECT_EQ(RunFile(disk.File("absent.QVProj")), 1);
  ASSERT_EQ(err.size(), 1u);

  err.clear();
  test::TempFolder::WriteBytes(disk.File("plain.txt"), "not a project\r\n");
  EXPECT_EQ(RunFile(disk.File("plain.txt")), 1);
  ASSERT_EQ(err.size(), 1u);
  EXPECT_TRUE(err[0].ends_with(u". Incorrect File Format"));

  err.clear();
  InstallerProject endless = test::FilledProject();
  // The value alone is one character over the limit, so the line is too long whatever else stands
  // on it. Writing it goes through; it is the reading back that refuses it, with the number of the
  // line.
  endless.PublishDetails[CommentsRow] = String(kLongestProjectLine + 1, u'c');
  EXPECT_EQ(Run(endless), 1);
  ASSERT_EQ(err.size(), 1u);
  EXPECT_EQ(err[0], u"Cannot read file " + Quoted(disk.File("p.QVProj")) +
                        u": line 24 is longer than 65536 bytes, longer than any value can be.");

  err.clear();
  files.files.erase(u"C:\\Builder\\1032\\Libs\\UnRar.dll");
  EXPECT_EQ(Run(test::FilledProject()), 1);
  ASSERT_EQ(err.size(), 1u);
  EXPECT_NE(err[0].find(u"UnRar.dll"), String::npos);
  EXPECT_EQ(err[0].find(u'\r'), String::npos);

  err.clear();
  // UnRar.dll is still missing from the run before, yet the one error names the output folder: the
  // compile deals with that folder before it needs the library.
  EXPECT_EQ(Run(test::FilledProject(), u"Q:\\NoSuchDrive\\Out"), 1);
  ASSERT_EQ(err.size(), 1u);
  EXPECT_NE(err[0].find(u"Q:\\NoSuchDrive\\Out"), String::npos);
}

}  // namespace
}  // namespace zi
