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

// Resources as "+NAME=bytes" after the image; a resource of the same name is replaced.
class FakeResources : public ExecutableResources {
 public:
  test::MemoryFileSystem& files;
  int refuseBundleAt = 0;  // refuses the nth bundle; 0 for none
  int bundles = 0;
  bool refuseIcon = false;
  explicit FakeResources(test::MemoryFileSystem& f) : files(f) {}
  bool AddSupportResource(const String& exe, const String& data, const String& name) override {
    if (++bundles == refuseBundleAt) return false;
    std::string& image = files.files[exe];
    const std::string tag = "+" + ToUtf8(name) + "=";
    if (const size_t at = image.find(tag); at != std::string::npos) image.erase(at, image.find('+', at + 1) - at);
    image += tag + files.files.at(data);
    return true;
  }
  bool ReplaceExeIcon(const String& icon, const String& exe) override {
    if (refuseIcon) return false;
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
    if (folder) chosen = *folder;
    return folder.has_value();
  }
};

class CompileTest : public ::testing::Test {
 public:
  test::MemoryFileSystem files;
  FakeResources resources{files};
  FakePrompts prompts;
  StringList bundled;  // what the Assemble folder held when it was last packed
  std::string bundledUninstaller;  // and the runtime copy in it
  StringList opened;
  std::vector<int> waits;
  int zipFailsAt = 0;  // the nth zip fails; 0 for none
  int zips = 0;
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
    CompileContext context{kBuilder,
                           files,
                           resources,
                           prompts,
                           [this](const String& zip, const String& folder) {
                             EXPECT_EQ(folder, u"C:\\Builder\\Assemble\\");
                             if (++zips == zipFailsAt) throw FileError(u"disk full");
                             bundled.clear();
                             std::string listing;
                             for (const auto& [path, bytes] : files.files) {
                               if (!path.starts_with(folder)) continue;
                               bundled.push_back(path.substr(folder.size()));
                               listing += (listing.empty() ? "" : ",") + ToUtf8(bundled.back());
                             }
                             const auto runtime = files.files.find(folder + u"Installer.EXE");
                             bundledUninstaller = runtime == files.files.end() ? "" : runtime->second;
                             files.files[zip] = "PK(" + listing + ")";
                           },
                           [this](const String& folder) { opened.push_back(folder); },
                           [this](int ms) { waits.push_back(ms); }};
    return CompileProject(project, CheckProject(project), context);
  }

  bool AnyWorkingFileLeft() const {
    return std::any_of(files.files.begin(), files.files.end(), [](const auto& f) {
      return f.first.starts_with(u"C:\\Builder\\Assemble\\") || f.first == u"C:\\Builder\\Support.zip";
    });
  }
};

TEST_F(CompileTest, CompilesIntoTheChosenFolderAndCleansUp) {
  const CompileResult result = Compile();
  ASSERT_EQ(result.Outcome, CompileOutcome::Compiled) << ToUtf8(result.Message);
  EXPECT_EQ(result.InstallFile, u"D:\\Out\\Install.EXE");
  EXPECT_EQ(files.files.at(u"D:\\Out\\Install.EXE"),
            "MZ runtime+SUPPORTFILES=PK(EULA.RTF,Files.RAR,InstallScript.txt,Installer.EXE,Logo.Bmp,UnRar.dll)+ICON=ICO");
  EXPECT_EQ(bundled,
            (StringList{u"EULA.RTF", u"Files.RAR", u"InstallScript.txt", u"Installer.EXE", u"Logo.Bmp", u"UnRar.dll"}));
  // The uninstaller in the bundle: the runtime with the script and the logo, without the archive.
  EXPECT_EQ(bundledUninstaller, "MZ runtime+SUPPORTFILES=PK(InstallScript.txt,Logo.Bmp)");
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].first, MessageKind::Information);
  EXPECT_EQ(prompts.shown[0].second, u"Your project has been successfully compiled and can be accessed at D:\\Out");
  EXPECT_EQ(opened, StringList{u"D:\\Out"});
  EXPECT_EQ(waits, (std::vector<int>{10, 250}));
  EXPECT_FALSE(AnyWorkingFileLeft());
  EXPECT_FALSE(files.files.contains(u"D:\\Out\\Install.EXE.partial"));
}

TEST_F(CompileTest, BundleCarriesTheScriptAsWritten) {
  std::string script;
  resources.refuseBundleAt = 2;  // stop after packing to look at the working files
  files.files[u"C:\\Builder\\Assemble\\InstallScript.txt"] = "stale";
  CompileContext context{kBuilder,
                         files,
                         resources,
                         prompts,
                         [&](const String& zip, const String& folder) {
                           script = files.files.at(folder + u"InstallScript.txt");
                           files.files[zip] = "PK";
                         },
                         [](const String&) {},
                         [](int) {}};
  CompileProject(project, CheckProject(project), context);
  EXPECT_EQ(script, InstallScriptText(project));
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
  files.files.erase(u"C:\\src\\Paint.rar");
  EXPECT_EQ(Compile().Outcome, CompileOutcome::Compiled);
  EXPECT_EQ(std::count(bundled.begin(), bundled.end(), u"Files.RAR"), 0);
}

TEST_F(CompileTest, DriveRootAndRepeatedCompiles) {
  prompts.folder = u"D:\\";
  EXPECT_EQ(Compile().InstallFile, u"D:\\Install.EXE");
  files.files[u"D:\\Install.EXE"] = "old";
  EXPECT_EQ(Compile().Outcome, CompileOutcome::Compiled);
  EXPECT_TRUE(files.files.at(u"D:\\Install.EXE").ends_with("+ICON=ICO"));
}

TEST_F(CompileTest, CancelledFolderDialogLeavesScriptAndRuntimeCopy) {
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
      {"uninstaller's zip fails", [](CompileTest& t) { t.zipFailsAt = 1; }, u"C:\\Builder\\Uninstall.zip"},
      {"zip fails", [](CompileTest& t) { t.zipFailsAt = 2; }, u"C:\\Builder\\Support.zip"},
      {"output not writable", [](CompileTest& t) { t.prompts.folder = u"E:\\ReadOnly"; }, u"E:\\ReadOnly"},
      {"work folder not creatable",
       [](CompileTest& t) {
         t.files.folders.erase(u"C:\\Builder");
         t.files.folders.erase(u"C:");
       },
       u"C:\\Builder\\Assemble"},
  };
  for (const Case& c : cases) {
    SetUp();
    files.created.clear();
    prompts = FakePrompts{};
    resources.refuseBundleAt = zipFailsAt = zips = resources.bundles = 0;
    resources.refuseIcon = false;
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
    std::optional<std::uint64_t> FileSize(const String& path) const override {
      return path == u"C:\\src\\Paint.rar" ? std::optional<std::uint64_t>(kLargestInstaller)
                                           : MemoryFileSystem::FileSize(path);
    }
  } huge;
  huge.folders = files.folders;
  huge.files = files.files;
  CompileContext context{kBuilder,  huge, resources, prompts, [](const String&, const String&) {}, [](const String&) {},
                         [](int) {}};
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
