// UpgradeRunTests.cpp — a version installed over the one before it, in its folder: what it replaces,
// what it retires, and a failed upgrade that leaves the version before as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/core/run/InstallRollback.h"
#include "install/core/run/UninstallManifest.h"
#include "tests/support/RunBench.h"

namespace zi {
namespace {

constexpr char16_t kFolder[] = u"C:\\Program Files\\Paint\\";

class UpgradeRun : public ::testing::Test, public RunBench {
 protected:
  // Version 1.0: two icons, two shortcuts of one group, a file type.
  void SetUp() override {
    records.PublishDetails[DisplayVersionRow] = u"1.0";
    records.Items.DesktopIcons[0] = {u"Paint", u"App.exe"};
    records.Items.DesktopIcons[1] = {u"Old", u"app.ico"};
    records.Items.ProgramGroups[0] = {u"Zolta", u"Paint", u"App.exe"};
    records.Items.ProgramGroups[1] = {u"Zolta", u"Notes", u"Docs\\Deep\\Notes.txt"};
    records.Items.Associations[0] = {u".zpt", u"Picture", u"App.exe", u"app.ico"};
    Go(true);
    ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  }

  // Version 1.1 drops Notes.txt, app.ico, the second icon and shortcut and the file type, and adds New.txt.
  void UpgradeTo11() {
    records.PublishDetails[DisplayVersionRow] = u"1.1";
    archive.entries = {{u"App.exe", "MZ app 1.1"}, {u"Docs\\ReadMe.txt", "read me 1.1"}, {u"New.txt", "new"}};
    records.Items.DesktopIcons[1] = {};
    records.Items.ProgramGroups[1] = {};
    records.Items.Associations[0] = {};
    system.calls.clear();
    view = RecordingView{};
    records.Log = RunLog{};
    flags = RunFlags{};
    flags.Upgrade = true;
    Go(true);
  }

  std::optional<UninstallManifest> Manifest() const {
    return ParseManifest(files.files.at(u"C:\\Windows\\Paint.key.manifest"));
  }
  bool Logged(const String& line) const {
    const StringList lines = records.Log.Texts();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(UpgradeRun, ReplacesTheFilesAndRetiresWhatTheNewVersionNoLongerHas) {
  files.files[String(kFolder) + u"app.ico"] = "an icon the user drew since";
  UpgradeTo11();
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_EQ(files.files.at(String(kFolder) + u"App.exe"), "MZ app 1.1");
  EXPECT_EQ(files.files.at(String(kFolder) + u"New.txt"), "new");
  EXPECT_FALSE(Has(String(kFolder) + u"Docs\\Deep\\Notes.txt")) << "dropped and unchanged: removed";
  EXPECT_EQ(files.files.at(String(kFolder) + u"app.ico"), "an icon the user drew since") << "changed: kept";
  EXPECT_TRUE(Has(String(kFolder) + u"Uninstall.EXE"));
  for (const auto& [path, bytes] : files.files) EXPECT_EQ(path.find(kSetAsidePrefix), String::npos) << ToUtf8(path);
  for (const String& folder : files.folders) EXPECT_EQ(folder.find(kSetAsidePrefix), String::npos) << ToUtf8(folder);

  const std::optional<UninstallManifest> manifest = Manifest();
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->Version, u"1.1");
  StringList listed;
  for (const ManifestFile& f : manifest->Files) listed.push_back(f.Path);
  EXPECT_EQ(listed, (StringList{u"App.exe", u"Docs\\ReadMe.txt", u"New.txt", u"Uninstall.EXE"}));
  EXPECT_EQ(manifest->DesktopIcons, (std::vector<DesktopIcon>{{u"Paint", u"App.exe"}}));
  EXPECT_TRUE(manifest->Associations.empty());
  EXPECT_TRUE(std::find(manifest->Folders.begin(), manifest->Folders.end(), u"Docs") != manifest->Folders.end())
      << "a folder the first version made still holds a file";

  // What 1.1 keeps is made again; what it dropped goes once it is committed, after the entry.
  const StringList& calls = system.calls;
  const auto at = [&](const String& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  EXPECT_LT(at(u"register C:\\Program Files\\Paint"), at(u"unicon Old -> C:\\Program Files\\Paint\\app.ico"));
  EXPECT_LT(at(u"unicon Old -> C:\\Program Files\\Paint\\app.ico"), static_cast<std::ptrdiff_t>(calls.size()));
  EXPECT_LT(at(u"unshortcut Zolta/Notes -> C:\\Program Files\\Paint\\Docs\\Deep\\Notes.txt"),
            static_cast<std::ptrdiff_t>(calls.size()));
  EXPECT_LT(at(u"unassoc .zpt Picture C:\\Program Files\\Paint\\App.exe C:\\Program Files\\Paint\\app.ico"),
            static_cast<std::ptrdiff_t>(calls.size()));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), u"unicon Paint -> C:\\Program Files\\Paint\\App.exe"), 0);
  EXPECT_TRUE(Logged(u"Upgrading Paint from version 1.0 to version 1.1 in C:\\Program Files\\Paint"));
  EXPECT_TRUE(Logged(u"Kept C:\\Program Files\\Paint\\app.ico: it was changed after the install."));
}

// The failure comes last, at the uninstall entry: every file, the record and the manifest are the first
// version's again, and of the items only what the upgrade made anew is taken back.
TEST_F(UpgradeRun, AFailedUpgradeLeavesTheVersionBeforeAsItWas) {
  const std::map<String, std::string> before = files.files;
  const std::set<String> foldersBefore = files.folders;
  system.failOn = u"register";
  records.Items.DesktopIcons[2] = {u"Brand new", u"App.exe"};
  records.Items.DesktopIcons[0] = {u"Paint", u"New.txt"};  // written over the first version's icon
  UpgradeTo11();
  EXPECT_EQ(view.finished, false);
  EXPECT_NE(records.ErrorMessage.find(u"The system refused register"), String::npos);
  for (const auto& [path, bytes] : before) {
    if (path.starts_with(RunBench::kWork)) continue;
    ASSERT_TRUE(Has(path)) << ToUtf8(path);
    EXPECT_EQ(files.files.at(path), bytes) << ToUtf8(path);
  }
  EXPECT_FALSE(Has(String(kFolder) + u"New.txt"));
  EXPECT_EQ(files.folders, foldersBefore);
  StringList undone;
  for (const String& call : system.calls) {
    if (call.starts_with(u"un")) undone.push_back(call);
  }
  // Undoing the registration puts back the entry it wrote over (the Windows layer keeps its values);
  // the icon written over is made again.
  EXPECT_EQ(undone, (StringList{u"unregister", u"unicon Brand new -> C:\\Program Files\\Paint\\App.exe",
                                u"unicon Paint -> C:\\Program Files\\Paint\\New.txt"}));
  EXPECT_EQ(system.calls.back(), u"icon Paint -> C:\\Program Files\\Paint\\App.exe");
}

// Notes.txt, which 1.1 drops, was changed by the user: it keeps its folder, which stays the product's.
TEST_F(UpgradeRun, AFolderTheUpgradeCannotEmptyIsRemovedByTheUninstallOnceEmpty) {
  const String deep = String(kFolder) + u"Docs\\Deep";
  files.files[deep + u"\\Notes.txt"] = "the user's notes";
  UpgradeTo11();
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_TRUE(files.folders.contains(deep));
  files.files.erase(deep + u"\\Notes.txt");
  flags = RunFlags{};
  Go(false);
  ASSERT_EQ(flags.Exit, ExitCode::Success) << ToUtf8(records.ErrorMessage);
  EXPECT_FALSE(files.folders.contains(deep));
  EXPECT_FALSE(files.folders.contains(u"C:\\Program Files\\Paint"));
}

// The replaced files wait in a folder of their own; one that a killed install left still holds what it
// set aside, and is never used again.
TEST_F(UpgradeRun, ASetAsideFolderLeftByAKilledInstallIsNeverReused) {
  const String left = String(kFolder) + u"Zolta Set Aside 1";
  files.folders.insert(left);
  files.files[left + u"\\App.exe"] = "an earlier version's, set aside";
  UpgradeTo11();
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  EXPECT_EQ(files.files.at(left + u"\\App.exe"), "an earlier version's, set aside");
  EXPECT_FALSE(files.folders.contains(String(kFolder) + u"Zolta Set Aside 2"));
  EXPECT_EQ(files.files.at(String(kFolder) + u"App.exe"), "MZ app 1.1");
}

// A product that renamed its entry keeps one: the new one is written, the replaced version's goes.
TEST_F(UpgradeRun, TheEntryOfARenamedProductReplacesTheOldOne) {
  records.PublishDetails[KeyNameRow] = u"ZoltaPaint2";
  UpgradeTo11();
  ASSERT_EQ(view.finished, true) << ToUtf8(records.ErrorMessage);
  const StringList& calls = system.calls;
  const auto at = [&](const String& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  EXPECT_LT(at(u"register C:\\Program Files\\Paint"), at(u"unregister ZoltaPaint"));
  EXPECT_LT(at(u"unregister ZoltaPaint"), static_cast<std::ptrdiff_t>(calls.size()));
  EXPECT_EQ(Manifest()->EntryName, u"ZoltaPaint2");
}

// A record that names another folder is not upgraded over: nothing is written.
TEST_F(UpgradeRun, ARecordOfAnotherFolderStopsTheUpgradeBeforeAnything) {
  location = u"C:\\Program Files\\Elsewhere";
  const std::map<String, std::string> before = files.files;
  UpgradeTo11();
  EXPECT_EQ(view.finished, false);
  EXPECT_NE(records.ErrorMessage.find(u"It does not name the folder C:\\Program Files\\Elsewhere."), String::npos);
  EXPECT_EQ(files.files, before);
}

}  // namespace
}  // namespace zi
