// ProjectCommandsTests.cpp — New, Open, Save, the save question, quitting and the start-up load.
#include <gtest/gtest.h>

#include "builder/core/ProjectFile.h"
#include "tests/support/BuilderFakes.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

using Message = std::pair<MessageKind, String>;

// Drives the builder's commands through fakes: answers for dialogs and questions are queued before
// a command runs, and afterwards the tests look at what was shown, the project and the views. The
// project files themselves are real ones in a temporary folder. SetUp starts the commands with no
// project and leaves a filled project on disk at saved without loading it, so a test that needs it
// has to open it.
class ProjectCommandsTest : public ::testing::Test, protected test::BuilderHarness {
 protected:
  test::TempFolder folder;
  String saved = folder.File("Paint.QVProj");

  void SetUp() override {
    commands.Start({});
    WriteProjectFile(test::FilledProject(), saved);
    PlaceNamedFiles();
  }
};

// A dialog answered with an empty name counts as cancelled: nothing is written or reported and the
// change stays unsaved. Once a name has been given it is kept, so the last save goes straight to
// the same file.
TEST_F(ProjectCommandsTest, SaveAsksForANameOnceAndWritesTheProject) {
  window.DetailChanged(DetailBox::ApplicationName, u"Zolta Paint");
  dialogs.answers = {u""};
  commands.SaveProject();
  EXPECT_TRUE(project.Modified);
  EXPECT_TRUE(project.ProjectFileName.empty());
  EXPECT_TRUE(prompts.shown.empty());

  const String target = folder.File("New.QVProj");
  dialogs.answers = {target};
  commands.SaveProject();
  EXPECT_TRUE(dialogs.shown.back().first);
  EXPECT_EQ(dialogs.shown.back().second.Filter, String(u"Zolta Installer Builder Project|*.QVProj"));
  EXPECT_EQ(dialogs.shown.back().second.DefaultExt, String(u".QVProj"));
  EXPECT_EQ(ReadProjectFile(target)->Application.ApplicationName, u"Zolta Paint");
  EXPECT_EQ(view.title, u"Zoltas Installer Builder - Build(1032) - " + target);
  EXPECT_EQ(prompts.shown.back(), Message(MessageKind::Information, u"Project Saved"));
  EXPECT_FALSE(project.Modified);

  window.DetailChanged(DetailBox::ApplicationName, u"Zolta Paint 2");
  commands.SaveProject();
  // Two dialogs for three saves: the cancelled one and the one that gave the name.
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(ReadProjectFile(target)->Application.ApplicationName, u"Zolta Paint 2");
}

TEST_F(ProjectCommandsTest, AFailedSaveIsReportedAndKeepsTheChanges) {
  window.DetailChanged(DetailBox::ApplicationName, u"Zolta Paint");
  const String unwritable = folder.File("missing-folder/New.QVProj");
  dialogs.answers = {unwritable};
  commands.SaveProject();
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].first, MessageKind::Error);
  EXPECT_NE(prompts.shown[0].second.find(u"missing-folder"), String::npos);
  EXPECT_TRUE(project.Modified);
  // The chosen name stays in the project though the write failed, while the title still shows no
  // file.
  EXPECT_EQ(project.ProjectFileName, unwritable);
  EXPECT_EQ(view.title, u"Zoltas Installer Builder - Build(1032)");
}

TEST_F(ProjectCommandsTest, OpenShowsTheProjectAndWarnsOfAMissingArchive) {
  dialogs.answers = {saved};
  commands.OpenProject();
  EXPECT_FALSE(dialogs.shown.back().first);
  // The order counts: the warning about the archive comes before the message that ends the load,
  // and an archive that cannot be found does not stop the load.
  EXPECT_EQ(prompts.shown,
            (std::vector<Message>{{MessageKind::Warning, u"C:\\src\\Paint.rar could not be found. Data may be missing"},
                                  {MessageKind::Information, u"Project " + saved + u" has been loaded"}}));
  EXPECT_EQ(lister.asked, StringList{u"C:\\src\\Paint.rar"}) << "by the report";
  // Comparing the lines both projects would be saved as covers the stored values at once; the file
  // name and Modified get checks of their own.
  EXPECT_EQ(ProjectFileLines(project), ProjectFileLines(test::FilledProject()));
  EXPECT_EQ(project.ProjectFileName, saved);
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(view.title, u"Zoltas Installer Builder - Build(1032) - " + saved);
  EXPECT_EQ(view.details[DetailBox::ApplicationName], u"Zolta Paint");
  EXPECT_EQ(view.publish[KeyNameRow], u"value A");
  EXPECT_EQ(view.page, ApplicationDetailsPage);
  EXPECT_EQ(itemView.rows[ItemList::DesktopIcons].size(), 2u);
  EXPECT_EQ(itemView.totals[ItemList::Associations], u"Total Associations : 1");
  EXPECT_EQ(reportView.last->Errors, 0);
}

TEST_F(ProjectCommandsTest, AnExistingArchiveIsListedOnLoad) {
  files.files[u"C:\\src\\Paint.rar"] = "archive";
  lister.listing.Names = {u"Bin\\Paint.exe", u"app.ico"};
  ASSERT_TRUE(commands.LoadProject(saved));
  // With the archive present the load ends in a modified project, whereas the load without it, in
  // the test above, ends in an unmodified one.
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(lister.asked, StringList{u"C:\\src\\Paint.rar"});
  // Uninstall.EXE is listed though the archive does not name it. The order ignores case: by
  // character code, B (0x42) would come before a (0x61) and put the program ahead of app.ico.
  EXPECT_EQ(project.ArchiveFileList, (StringList{u"app.ico", u"Bin\\Paint.exe", u"Uninstall.EXE"}));
  EXPECT_EQ(view.displayIcons, StringList{u"app.ico"});
}

TEST_F(ProjectCommandsTest, AnUnreadableFileChangesNothing) {
  window.DetailChanged(DetailBox::ApplicationName, u"Current");
  project.ProjectFileName = u"Current.QVProj";
  const String wrongSignature = folder.File("Wrong.QVProj");
  // Encoded as a real project file is, so it is refused for the digits in its signature, which
  // differ from QVX210713, and not for its encoding.
  test::TempFolder::WriteBytes(wrongSignature, test::Encoded("QVX000000\r\n", 0x2A));
  const std::pair<String, String> cases[] = {
      {wrongSignature, u"Unable to read " + wrongSignature + u". Incorrect File Format"},
      {folder.File("Missing.QVProj"), {}}};
  for (const auto& [fileName, message] : cases) {
    prompts.shown.clear();
    dialogs.answers = {fileName};
    commands.OpenProject();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].first, MessageKind::Error);
    // The case of the absent file gives no exact text, so it is checked for the kind of message
    // and the file name in it.
    if (!message.empty()) {
      EXPECT_EQ(prompts.shown[0].second, message);
    }
    EXPECT_NE(prompts.shown[0].second.find(fileName), String::npos);
    EXPECT_EQ(project.Application.ApplicationName, u"Current");
    EXPECT_EQ(project.ProjectFileName, u"Current.QVProj");
    // Still true from the edit at the top: a refused file neither replaces the project nor marks
    // it as saved.
    EXPECT_TRUE(project.Modified);
  }
}

TEST_F(ProjectCommandsTest, NewProjectResetsEvenWhenTheSaveIsCancelled) {
  ASSERT_TRUE(commands.LoadProject(saved));
  window.DetailChanged(DetailBox::ApplicationName, u"Changed");
  prompts.answers = {true};
  dialogs.answers = {};
  // Without a name, the Yes has to go through the save dialog, which has no answer queued and
  // counts as cancelled. Cancelling does not stop the reset; a write that fails does, as
  // AFailedSaveStopsQuittingAndNewProject shows.
  project.ProjectFileName.clear();
  commands.NewProject();
  EXPECT_EQ(prompts.asked, StringList{u"Do you wish to save changes?"});
  EXPECT_EQ(project.Application.ApplicationName, u"");
  EXPECT_EQ(DesktopIconCount(project), 0);
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(view.title, u"Zoltas Installer Builder - Build(1032)");
  EXPECT_EQ(view.details[DetailBox::ApplicationName], u"");
  EXPECT_TRUE(itemView.rows[ItemList::DesktopIcons].empty());
  EXPECT_TRUE(view.files.empty());
  // A reset project is not quite empty: it carries Uninstall.Exe as its uninstall string, so this
  // row succeeds while its neighbours report errors.
  EXPECT_EQ(Row(9).Description, u"Success - Field Uninstall String Is Populated");
  for (const int row : {7, 8, 10}) EXPECT_EQ(Row(row).Kind, FindingKind::Error);

  prompts.asked.clear();
  prompts.answers = {false};
  // The reset cleared Modified, so the question is about leaving, and No keeps the builder open.
  EXPECT_FALSE(commands.ConfirmQuit());
  EXPECT_EQ(prompts.asked, StringList{u"Do you wish leave Zoltas Installer Builder?"});
}

TEST_F(ProjectCommandsTest, QuittingAsksOneQuestionDependingOnUnsavedChanges) {
  struct Case {
    bool modified;
    bool answer;
    const char16_t* question;
    bool quits;
  };
  // No has opposite results: to the save question it drops the changes and quits, to the leave
  // question it stays.
  const Case cases[] = {{true, true, u"Do you wish to save changes?", true},
                        {true, false, u"Do you wish to save changes?", true},
                        {false, true, u"Do you wish leave Zoltas Installer Builder?", true},
                        {false, false, u"Do you wish leave Zoltas Installer Builder?", false}};
  // With a name already set, Yes to saving writes to this file without a dialog.
  project.ProjectFileName = folder.File("Quit.QVProj");
  for (const Case& c : cases) {
    // Set again for each case, because the save in the first one clears it.
    project.Modified = c.modified;
    prompts.asked.clear();
    prompts.answers = {c.answer};
    EXPECT_EQ(commands.ConfirmQuit(), c.quits);
    EXPECT_EQ(prompts.asked, StringList{c.question});
  }
  EXPECT_TRUE(ReadProjectFile(folder.File("Quit.QVProj")));  // saved on the first Yes
}

// Yes to saving means the changes matter: a write that fails keeps the window and the project.
TEST_F(ProjectCommandsTest, AFailedSaveStopsQuittingAndNewProject) {
  window.DetailChanged(DetailBox::ApplicationName, u"Unsaved");
  project.ProjectFileName = folder.File("missing-folder/Paint.QVProj");
  // One Yes for each of the two commands; each then fails to write and shows its own error.
  prompts.answers = {true, true};
  EXPECT_FALSE(commands.ConfirmQuit());
  commands.NewProject();
  EXPECT_EQ(prompts.asked, StringList(2, u"Do you wish to save changes?"));
  EXPECT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(project.Application.ApplicationName, u"Unsaved");
  EXPECT_TRUE(project.Modified);

  // No gives up the changes, so no write is tried and quitting goes ahead.
  prompts.answers = {false};
  EXPECT_TRUE(commands.ConfirmQuit());
}

TEST_F(ProjectCommandsTest, StartLoadsTheCommandLineProjectAsUnchanged) {
  // A second harness, since SetUp has already started the fixture's own commands with no project.
  test::BuilderHarness started;
  started.PlaceNamedFiles();
  started.commands.Start(saved);
  EXPECT_FALSE(started.project.Modified);
  EXPECT_EQ(started.project.ProjectFileName, saved);
  EXPECT_EQ(started.reportView.last->Errors, 0);
  started.prompts.answers = {true};
  EXPECT_TRUE(started.commands.ConfirmQuit());
  EXPECT_EQ(started.prompts.asked, StringList{u"Do you wish leave Zoltas Installer Builder?"});
}

TEST_F(ProjectCommandsTest, StartWithAnUnreadableProjectStillComesUpWithTheReport) {
  // One path does not exist and the other is a folder. Neither can be read as a project, and
  // start-up reports that once and goes on.
  for (const String& argument : {folder.File("Missing.QVProj"), folder.Path().u16string()}) {
    test::BuilderHarness started;
    started.commands.Start(argument);
    ASSERT_EQ(started.prompts.shown.size(), 1u);
    EXPECT_EQ(started.prompts.shown[0].first, MessageKind::Error);
    EXPECT_FALSE(started.project.Modified);
    EXPECT_TRUE(started.project.ProjectFileName.empty());
    EXPECT_EQ(started.view.title, u"Zoltas Installer Builder - Build(1032)");
    ASSERT_TRUE(started.reportView.last);
    EXPECT_EQ(started.reportView.last->Errors, 7);
  }
}

}  // namespace
}  // namespace zi
