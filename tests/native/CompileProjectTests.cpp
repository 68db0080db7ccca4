// CompileProjectTests.cpp — the compile's sequence over fake files, resources and prompts.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder/core/CompileMessages.h"
#include "builder/core/CompileProject.h"
#include "builder/core/InstallScriptWriter.h"
#include "common/core/FileError.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/ProjectFixtures.h"

namespace zi {
namespace {

constexpr char16_t kBuilder[] = u"C:\\Builder\\";

// Resources as "+NAME=bytes" after the image; a resource of the same name is replaced. A bundle
// is "PK(" and the names of the folder's files ")".
class FakeResources : public ExecutableResources {
 public:
  test::MemoryFileSystem& files;
  // Bundles are counted from 1: the first is the uninstaller's, the second the installer's. 0
  // matches none, as the count is raised before it is compared.
  int refuseBundleAt = 0;  // refuses the nth bundle; 0 for none
  int bundleFailsAt = 0;   // the nth bundle's files fail; 0 for none
  int bundles = 0;
  // Filled anew by each bundle, so after a whole compile these three describe the installer's
  // bundle and not the uninstaller's.
  StringList bundled;              // what the bundle folder held when it was last packed
  std::string bundledUninstaller;  // and the runtime copy in it
  std::string bundledScript;
  bool refuseIcon = false, refuseVersion = false;
  std::vector<std::pair<String, VersionStamp>> stamped;
  explicit FakeResources(test::MemoryFileSystem& f) : files(f) {}
  bool StampVersion(const String& exe, const VersionStamp& stamp) override {
    if (refuseVersion) return false;
    stamped.emplace_back(exe, stamp);
    return true;
  }
  bool AddSupportBundle(const String& exe, const String& folder, const String& name, const String& output) override {
    EXPECT_EQ(folder, u"C:\\Builder\\Assemble\\");
    if (++bundles == refuseBundleAt) return false;
    if (bundles == bundleFailsAt) throw FileError(u"disk full");
    // The output's folder has to exist: for D:\Out\Install.EXE.partial that is D:\Out, and for
    // D:\Install.EXE.partial it is D:, listed in the folders without its backslash.
    if (!files.FolderExists(output.substr(0, output.rfind(u'\\')))) return false;
    bundled.clear();
    std::string listing;
    for (const auto& [path, bytes] : files.files) {
      if (!path.starts_with(folder)) continue;
      bundled.push_back(path.substr(folder.size()));
      listing += (listing.empty() ? "" : ",") + ToUtf8(bundled.back());
    }
    const auto runtime = files.files.find(folder + u"Installer.EXE");
    // The uninstaller's own bundle is packed before Installer.EXE is in the folder, so its absence
    // is no error and gives an empty string; the script is needed for both bundles, and at()
    // throws without it.
    bundledUninstaller = runtime == files.files.end() ? "" : runtime->second;
    bundledScript = files.files.at(folder + u"InstallScript.txt");
    std::string image = files.files.at(exe);
    const std::string tag = "+" + ToUtf8(name) + "=";
    // Cuts the old resource from its + up to the next +. In MZ
    // runtime+ICON=ICO+SUPPORTFILES=PK(...) no + follows the bundle, so find gives npos and the
    // cut runs to the end of the string; the icon stays and the new bundle takes the old one's
    // place. Without this the installer, built from the uninstaller's image, would hold two
    // bundles.
    if (const size_t at = image.find(tag); at != std::string::npos) image.erase(at, image.find('+', at + 1) - at);
    files.files[output] = image + tag + "PK(" + listing + ")";
    return true;
  }
  bool ReplaceExeIcon(const String& icon, const String& exe) override {
    if (refuseIcon) return false;
    // The icon is put at the end, so +ICON standing before +SUPPORTFILES in an expected image
    // shows that the icon went in before the bundle did.
    files.files[exe] += "+ICON=" + files.files.at(icon);
    return true;
  }
};

class FakePrompts : public Prompts {
 public:
  std::vector<std::pair<MessageKind, String>> shown;
  std::optional<String> folder = u"D:\\Out";
  void Show(MessageKind kind, const String& text) override { shown.emplace_back(kind, text); }
  bool AskYesNo(const String&) override { return true; }
  bool ChooseFolder(const String& title, String& chosen) override {
    EXPECT_EQ(title, u"Select An Output Folder");
    // An empty folder plays a cancelled dialog: chosen is left as it was and the answer is false.
    if (folder) chosen = *folder;
    return folder.has_value();
  }
};

// Drives CompileProject over a memory file system with fake resources and prompts. Tests change
// the project, the files or a fake, call Compile, then look at the result, the messages and the
// files left. Nothing is reset between two calls of Compile in one test, so a test that repeats it
// has to clear what it checks.
class CompileTest : public ::testing::Test {
 public:
  test::MemoryFileSystem files;
  FakeResources resources{files};
  FakePrompts prompts;
  // Short names for fields of resources; as references they have to be declared after it, and they
  // follow each new bundle.
  const StringList& bundled = resources.bundled;
  const std::string& bundledUninstaller = resources.bundledUninstaller;
  StringList opened;
  std::vector<int> waits;
  // Left empty, it means that nothing is signed. Otherwise it gets the file to sign and returns
  // nullopt for success or the reason for the failure.
  std::function<std::optional<String>(const String&)> sign;
  InstallerProject project = test::FilledProject();

  void SetUp() override {
    files.folders = {u"C:",
                     u"C:\\Builder",
                     u"C:\\Builder\\1032",
                     u"C:\\Builder\\1032\\Software",
                     u"C:\\Builder\\1032\\Libs",
                     u"C:\\src",
                     u"D:",
                     u"D:\\Out"};
    files.files = {{u"C:\\Builder\\1032\\Software\\Installer.EXE", "MZ runtime"},
                   {u"C:\\Builder\\1032\\Libs\\UnRar.dll", "MZ unrar"},
                   {u"C:\\src\\Paint.rar", "Rar!"},
                   {u"C:\\src\\Eula.rtf", "{\\rtf1}"},
                   {u"C:\\src\\Logo.bmp", "BM"},
                   {u"C:\\src\\Paint.ico", "ICO"}};
  }

  CompileResult Compile() {
    // Built anew for each call, so a sign function set since the last one is used, and the project
    // is checked again with its present values.
    CompileContext context{kBuilder,
                           files,
                           resources,
                           prompts,
                           [this](const String& folder) { opened.push_back(folder); },
                           [this](int ms) { waits.push_back(ms); },
                           sign};
    return CompileProject(project, CheckProject(project), context);
  }

  bool AnyWorkingFileLeft() const {
    return std::any_of(files.files.begin(), files.files.end(), [](const auto& f) {
      return f.first.starts_with(u"C:\\Builder\\Assemble\\") || f.first.starts_with(u"C:\\Builder\\Uninstall");
    });
  }
};

TEST_F(CompileTest, CompilesIntoTheChosenFolderAndCleansUp) {
  const CompileResult result = Compile();
  ASSERT_EQ(result.Outcome, CompileOutcome::Compiled) << ToUtf8(result.Message);
  EXPECT_EQ(result.InstallFile, u"D:\\Out\\Install.EXE");
  // The installer is the uninstaller's image with its bundle replaced, so the icon appears once
  // and there is a single SUPPORTFILES. The sources carry fixed names inside the bundle: Paint.rar
  // is Files.RAR there, and Installer.EXE is the finished uninstaller.
  EXPECT_EQ(files.files.at(u"D:\\Out\\Install.EXE"),
            "MZ runtime+ICON=ICO+SUPPORTFILES=PK(EULA.RTF,Files.RAR,InstallScript.txt,Installer.EXE,Logo.Bmp,UnRar.dll)");
  EXPECT_EQ(bundled,
            (StringList{u"EULA.RTF", u"Files.RAR", u"InstallScript.txt", u"Installer.EXE", u"Logo.Bmp", u"UnRar.dll"}));
  // The uninstaller in the bundle: the runtime with the script and the logo, without the archive.
  EXPECT_EQ(bundledUninstaller, "MZ runtime+ICON=ICO+SUPPORTFILES=PK(InstallScript.txt,Logo.Bmp)");
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].first, MessageKind::Information);
  EXPECT_EQ(prompts.shown[0].second, u"Your project has been successfully compiled and can be accessed at D:\\Out");
  EXPECT_EQ(opened, StringList{u"D:\\Out"});
  EXPECT_EQ(waits, (std::vector<int>{10, 250}));
  EXPECT_FALSE(AnyWorkingFileLeft());
  EXPECT_FALSE(files.files.contains(u"D:\\Out\\Install.EXE.partial"));
}

// Each file is signed once its bytes are final, Install.EXE before it takes its name, so a refused
// signature leaves no installer behind.
TEST_F(CompileTest, SignsTheRuntimeCopyTheLibraryAndTheInstallerInTurn) {
  std::vector<std::pair<String, std::string>> signedFiles;
  bool refuseInstaller = false;
  sign = [&](const String& file) -> std::optional<String> {
    // Keeps the bytes as they are at the moment of signing, so a file signed before its icon or
    // bundle was in place would show in the comparison.
    signedFiles.emplace_back(file, files.files.at(file));
    if (refuseInstaller && file.ends_with(u".partial")) return u"no certificate";
    return std::nullopt;
  };
  ASSERT_EQ(Compile().Outcome, CompileOutcome::Compiled);
  const std::vector<std::pair<String, std::string>> expected = {
      {u"C:\\Builder\\Uninstall.EXE.assembling", "MZ runtime+ICON=ICO+SUPPORTFILES=PK(InstallScript.txt,Logo.Bmp)"},
      {u"C:\\Builder\\Assemble\\UnRar.dll", "MZ unrar"},
      {u"D:\\Out\\Install.EXE.partial",
       "MZ runtime+ICON=ICO+SUPPORTFILES=PK(EULA.RTF,Files.RAR,InstallScript.txt,Installer.EXE,Logo.Bmp,UnRar.dll)"}};
  EXPECT_EQ(signedFiles, expected);

  // The first compile succeeded and left its installer, which has to go before its absence can
  // prove anything about the refused one.
  files.files.erase(u"D:\\Out\\Install.EXE");
  refuseInstaller = true;
  prompts = FakePrompts{};
  const CompileResult refused = Compile();
  EXPECT_EQ(refused.Outcome, CompileOutcome::Failed);
  EXPECT_TRUE(refused.Message.ends_with(u"no certificate")) << ToUtf8(refused.Message);
  EXPECT_FALSE(files.files.contains(u"D:\\Out\\Install.EXE"));
  EXPECT_FALSE(files.files.contains(u"D:\\Out\\Install.EXE.partial"));
  EXPECT_FALSE(AnyWorkingFileLeft());
}

// The installer's identity is the application's: stamped into the runtime copy before the bundle.
TEST_F(CompileTest, StampsTheApplicationsVersionInformation) {
  // Letters only separate the numbers: v2.6 build 345 becomes 2, 6, 345, and the fourth place is
  // filled with 0.
  project.PublishDetails[DisplayVersionRow] = u"v2.6 build 345";
  ASSERT_EQ(Compile().Outcome, CompileOutcome::Compiled);
  ASSERT_EQ(resources.stamped.size(), 1u) << "once: the installer is the uninstaller's image";
  EXPECT_EQ(resources.stamped[0].first, u"C:\\Builder\\Uninstall.EXE.assembling");
  const VersionStamp& stamp = resources.stamped[0].second;
  EXPECT_EQ(stamp.ProductName, u"Zolta Paint");
  EXPECT_EQ(stamp.CompanyName, project.PublishDetails[PublisherRow]);
  EXPECT_EQ(stamp.FileDescription, u"Zolta Paint Setup");
  EXPECT_EQ(stamp.OriginalFilename, u"Install.EXE");
  EXPECT_EQ(stamp.Version, (std::array<std::uint16_t, 4>{2, 6, 345, 0}));
}

TEST(VersionStamp, TheFirstFourNumbersOfTheDisplayVersion) {
  using Version = std::array<std::uint16_t, 4>;
  // Numbers past the fourth are dropped and missing ones are 0. 99999 does not fit 16 bits and is
  // held at 65535 instead of wrapping to 34463; 010 is read as decimal 10, not octal 8; in 2024-03
  // rc2 the 2 after the letters counts as the third number.
  const std::pair<const char16_t*, Version> cases[] = {
      {u"2.6.0", {2, 6, 0, 0}},    {u"1.2.3.4.5", {1, 2, 3, 4}},   {u"", {0, 0, 0, 0}},
      {u"release", {0, 0, 0, 0}},  {u"99999.1", {65535, 1, 0, 0}}, {u"2024-03 rc2", {2024, 3, 2, 0}},
      {u"007.010", {7, 10, 0, 0}},
  };
  for (const auto& [text, version] : cases) EXPECT_EQ(VersionNumbers(text), version) << ToUtf8(text);
  EXPECT_EQ(VersionText({2, 6, 0, 11}), u"2.6.0.11");
}

TEST_F(CompileTest, BundleCarriesTheScriptAsWritten) {
  // A compile cancelled earlier leaves its script behind, so an old one has to be overwritten, not
  // kept or added to.
  files.files[u"C:\\Builder\\Assemble\\InstallScript.txt"] = "stale";
  ASSERT_EQ(Compile().Outcome, CompileOutcome::Compiled);
  EXPECT_EQ(resources.bundledScript, InstallScriptText(project));
}

TEST_F(CompileTest, ErrorsRefuseBeforeAnythingIsWritten) {
  project.Application.ApplicationName.clear();
  const auto before = files.files;
  const CompileResult result = Compile();
  EXPECT_EQ(result.Outcome, CompileOutcome::Refused);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].first, MessageKind::Error);
  EXPECT_EQ(prompts.shown[0].second, kCompileErrorsOutstanding);
  EXPECT_EQ(files.files, before);
  EXPECT_FALSE(files.folders.contains(u"C:\\Builder\\Assemble"));
}

TEST_F(CompileTest, WarningsAreShownAndTheCompileGoesOn) {
  project.Application.LogoFileName.clear();
  project.Application.ExeIconFileName.clear();
  const CompileResult result = Compile();
  ASSERT_EQ(result.Outcome, CompileOutcome::Compiled);
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].first, MessageKind::Warning);
  EXPECT_EQ(prompts.shown[0].second, kCompileWarnings);
  EXPECT_EQ(files.files.at(u"D:\\Out\\Install.EXE"),
            "MZ runtime+SUPPORTFILES=PK(EULA.RTF,Files.RAR,InstallScript.txt,Installer.EXE,UnRar.dll)");
  EXPECT_EQ(std::count(bundled.begin(), bundled.end(), u"Logo.Bmp"), 0);
  EXPECT_EQ(bundledUninstaller, "MZ runtime+SUPPORTFILES=PK(InstallScript.txt)");
}

TEST_F(CompileTest, MissingArchiveStillCompilesWithoutIt) {
  // The project still names the archive and only the file is gone; the compile skips it and
  // succeeds with a bundle that lacks Files.RAR.
  files.files.erase(u"C:\\src\\Paint.rar");
  EXPECT_EQ(Compile().Outcome, CompileOutcome::Compiled);
  EXPECT_EQ(std::count(bundled.begin(), bundled.end(), u"Files.RAR"), 0);
}

TEST_F(CompileTest, DriveRootAndRepeatedCompiles) {
  prompts.folder = u"D:\\";
  EXPECT_EQ(Compile().InstallFile, u"D:\\Install.EXE");
  // An installer from an earlier compile must be replaced as a whole; its old bytes may not stay
  // or stop the new one.
  files.files[u"D:\\Install.EXE"] = "old";
  EXPECT_EQ(Compile().Outcome, CompileOutcome::Compiled);
  EXPECT_TRUE(files.files.at(u"D:\\Install.EXE").starts_with("MZ runtime+ICON=ICO+SUPPORTFILES=PK(EULA.RTF"));
}

TEST_F(CompileTest, CancelledFolderDialogLeavesScriptAndRuntimeCopy) {
  // The folder is asked for after the script and the runtime copy are in place and before
  // UnRar.dll is fetched, so cancelling leaves the first two behind without the library, and no
  // message is shown.
  prompts.folder.reset();
  EXPECT_EQ(Compile().Outcome, CompileOutcome::Cancelled);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(files.files.contains(u"C:\\Builder\\Assemble\\InstallScript.txt"));
  EXPECT_TRUE(files.files.contains(u"C:\\Builder\\Assemble\\Installer.EXE"));
  EXPECT_FALSE(files.files.contains(u"C:\\Builder\\Assemble\\UnRar.dll"));
}

TEST_F(CompileTest, EveryFailedStepNamesItsFileAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    void (*breakIt)(CompileTest&);
    const char16_t* named;
  };
  const Case cases[] = {
      {"runtime missing", [](CompileTest& t) { t.files.files.erase(u"C:\\Builder\\1032\\Software\\Installer.EXE"); },
       u"C:\\Builder\\1032\\Software\\Installer.EXE"},
      {"library missing", [](CompileTest& t) { t.files.files.erase(u"C:\\Builder\\1032\\Libs\\UnRar.dll"); },
       u"C:\\Builder\\1032\\Libs\\UnRar.dll"},
      {"uninstaller's bundle refused", [](CompileTest& t) { t.resources.refuseBundleAt = 1; },
       u"C:\\Builder\\Uninstall.EXE.assembling"},
      {"bundle refused", [](CompileTest& t) { t.resources.refuseBundleAt = 2; }, u"Assemble\\Installer.EXE"},
      {"icon refused", [](CompileTest& t) { t.resources.refuseIcon = true; }, u"C:\\src\\Paint.ico"},
      {"uninstaller's bundle fails", [](CompileTest& t) { t.resources.bundleFailsAt = 1; },
       u"C:\\Builder\\Uninstall.EXE.assembling"},
      {"bundle fails", [](CompileTest& t) { t.resources.bundleFailsAt = 2; }, u"D:\\Out\\Install.EXE.partial"},
      {"version refused", [](CompileTest& t) { t.resources.refuseVersion = true; },
       u"C:\\Builder\\Uninstall.EXE.assembling"},
      {"library not signed",
       [](CompileTest& t) {
         t.sign = [](const String& file) -> std::optional<String> {
           if (file.ends_with(u"UnRar.dll")) return u"The sign command left " + Quoted(file) + u" without a signature";
           return std::nullopt;
         };
       },
       u"C:\\Builder\\Assemble\\UnRar.dll"},
      {"output not writable", [](CompileTest& t) { t.prompts.folder = u"E:\\ReadOnly"; }, u"E:\\ReadOnly"},
      {"work folder not creatable",
       [](CompileTest& t) {
         t.files.folders.erase(u"C:\\Builder");
         t.files.folders.erase(u"C:");
       },
       u"C:\\Builder\\Assemble"},
  };
  for (const Case& c : cases) {
    // All cases share one fixture, and SetUp brings back only the files and folders; the fakes'
    // switches, the messages and sign have to be cleared by hand, or one case's fault would carry
    // over into the next.
    SetUp();
    files.created.clear();
    prompts = FakePrompts{};
    // The count has to start from 0 again: a compile packs two bundles, so with an old count the
    // first bundle of the next case would be the third and refuseBundleAt = 1 would not be met.
    resources.refuseBundleAt = resources.bundleFailsAt = resources.bundles = 0;
    resources.refuseIcon = resources.refuseVersion = false;
    sign = nullptr;
    files.folders.erase(u"C:\\Builder\\Assemble");
    c.breakIt(*this);
    const CompileResult result = Compile();
    EXPECT_EQ(result.Outcome, CompileOutcome::Failed) << c.name;
    ASSERT_EQ(prompts.shown.size(), 1u) << c.name;
    EXPECT_EQ(prompts.shown[0].first, MessageKind::Error) << c.name;
    EXPECT_NE(prompts.shown[0].second.find(c.named), String::npos) << c.name << ": " << ToUtf8(prompts.shown[0].second);
    EXPECT_FALSE(AnyWorkingFileLeft()) << c.name;
    for (const auto& [path, bytes] : files.files) EXPECT_FALSE(path.ends_with(u"Install.EXE")) << c.name;
  }
}

TEST_F(CompileTest, AnInstallerTooLargeForWindowsIsRefusedBeforeAnythingIsWritten) {
  class HugeArchive : public test::MemoryFileSystem {
   public:
    // Only the reported size is huge: the archive's bytes stay four letters long. At
    // kLargestInstaller it fills the limit alone and leaves no room for the runtime.
    std::optional<std::uint64_t> FileSize(const String& path) const override {
      return path == u"C:\\src\\Paint.rar" ? std::optional<std::uint64_t>(kLargestInstaller)
                                           : MemoryFileSystem::FileSize(path);
    }
  } huge;
  huge.folders = files.folders;
  huge.files = files.files;
  // resources still works on the fixture's files and not on huge; that does not matter here, as
  // the compile has to fail before the first bundle.
  CompileContext context{kBuilder, huge, resources, prompts, [](const String&) {}, [](int) {}, nullptr};
  EXPECT_EQ(CompileProject(project, CheckProject(project), context).Outcome, CompileOutcome::Failed);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_NE(prompts.shown[0].second.find(u"2 GB"), String::npos);
  EXPECT_TRUE(huge.created.empty());
  EXPECT_EQ(huge.files, files.files);
}

TEST(IsDriveRoot, ThreeCharactersAfterTidying) {
  struct Case {
    String folder;
    bool root;
    String installFile;
  };
  // X: without a backslash is not a root, but it gets one before Install.EXE. A doubled backslash
  // still counts as a root, while the installer's path keeps both.
  const Case cases[] = {
      {u"X:\\", true, u"X:\\Install.EXE"},
      {u"X:\\\\", true, u"X:\\\\Install.EXE"},
      {u"X:\\Out", false, u"X:\\Out\\Install.EXE"},
      {u"X:", false, u"X:\\Install.EXE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDriveRoot(c.folder), c.root) << ToUtf8(c.folder);
    EXPECT_EQ(InstallerFileIn(c.folder), c.installFile) << ToUtf8(c.folder);
  }
}

}  // namespace
}  // namespace zi
