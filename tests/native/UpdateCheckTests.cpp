// UpdateCheckTests.cpp — the update check's decision and the hand-over to the updater.
#include <gtest/gtest.h>

#include "builder/core/UpdateCheck.h"
#include "tests/support/MemoryFileSystem.h"

namespace zi {
namespace {

// Tests how the update check judges a downloaded version text, and how the updater is started.
// Check hands CheckForUpdates a download callback that writes the served text into a file system
// in memory, or fails when nothing is served. The prompts record what is shown and asked and give
// a preset answer, so a test can compare the status, the messages and the number of updater
// starts. These records pile up over several checks in one test, which therefore clears them or
// looks at the last entry. StartUpdater is tested with callbacks that note their order.
class RecordingPrompts : public Prompts {
 public:
  std::vector<std::pair<MessageKind, String>> shown;
  StringList asked;
  bool answer = false;
  void Show(MessageKind kind, const String& text) override { shown.emplace_back(kind, text); }
  bool AskYesNo(const String& text) override {
    asked.push_back(text);
    return answer;
  }
  bool ChooseFolder(const String&, String&) override { return false; }
};

class UpdateCheckTest : public ::testing::Test {
 public:
  test::MemoryFileSystem files;
  RecordingPrompts prompts;
  std::optional<std::string> served;  // none: the server cannot be reached
  StringList urls;
  int updaterStarts = 0;

  UpdateStatus Check(bool silent, const String& host = u"127.0.0.1:8080") {
    files.folders = {u"C:\\Builder"};
    UpdateContext context{u"C:\\Builder\\",
                          host,
                          files,
                          prompts,
                          [this](const String& url, const String& file) {
                            // The address is noted before the download can fail, so an empty list
                            // proves that no download was even tried.
                            urls.push_back(url);
                            if (!served) return false;
                            files.files[file] = *served;
                            return true;
                          },
                          [this] { ++updaterStarts; }};
    return CheckForUpdates(silent, context);
  }
};

TEST_F(UpdateCheckTest, ComparesTheFirstLineExactly) {
  struct Case {
    const char* name;
    std::string file;
    UpdateStatus status;
  };
  // The first line is compared as text, not as a number: an earlier version or a leading blank
  // also counts as out of date. Only the line end and a UTF-8 mark are ignored. The mark is a
  // literal of its own because the digits after \xBF would otherwise be read as part of that
  // escape.
  const Case cases[] = {
      {"same", "1.0.0.2", UpdateStatus::UpToDate},
      {"same with line end", "1.0.0.2\r\n", UpdateStatus::UpToDate},
      {"several lines", "1.0.0.2\r\n2.0.0.0\r\nnotes\r\n", UpdateStatus::UpToDate},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "1.0.0.2\n",
       UpdateStatus::UpToDate},
      {"later", "1.0.0.3\r\n", UpdateStatus::OutOfDate},
      {"earlier", "0.9.0.0\r\n", UpdateStatus::OutOfDate},
      {"leading blank", " 1.0.0.2\r\n", UpdateStatus::OutOfDate},
  };
  for (const Case& c : cases) {
    served = c.file;
    EXPECT_EQ(Check(true), c.status) << c.name;
    // The downloaded file must be gone after the check, whatever the result.
    EXPECT_FALSE(files.files.contains(u"C:\\Builder\\temp.txt")) << c.name;
  }
  EXPECT_EQ(urls.front(), u"http://127.0.0.1:8080/ZoltaInstaller/KTBuilderInfo.txt");
}

TEST_F(UpdateCheckTest, ADownloadLargerThanUpdateInformationCanBeIsNone) {
  // The version and its line end take 9 bytes, so the text is exactly as long as allowed. One byte
  // more and the download counts as unreachable, although its first line still matches.
  served = "1.0.0.2\r\n" + std::string(kLargestUpdateInfo - 9, 'x');
  EXPECT_EQ(Check(true), UpdateStatus::UpToDate);
  served->push_back('x');
  EXPECT_EQ(Check(false), UpdateStatus::Unreachable);
  EXPECT_EQ(prompts.shown.back().second, kServerUnreachable);
}

TEST_F(UpdateCheckTest, SilentCheckOnlyAsksWhenOutOfDate) {
  served = "1.0.0.2";
  Check(true);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(prompts.asked.empty());

  served = "1.0.0.9";
  prompts.answer = true;
  Check(true);
  // The list holds one question after two checks, so the first check, which was up to date, asked
  // nothing.
  EXPECT_EQ(prompts.asked,
            StringList{u"Your Version Of Zolta Install Builder is out of date.\rDo you wish to update?"});
  EXPECT_EQ(updaterStarts, 1);
}

TEST_F(UpdateCheckTest, CommandSaysWhatItFound) {
  served = "1.0.0.2";
  Check(false);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].second, u"Your Version Of Zolta Install Builder is up to date.");

  served = "3.0";
  prompts.answer = false;
  EXPECT_EQ(Check(false), UpdateStatus::OutOfDate);
  EXPECT_EQ(updaterStarts, 0) << "No leaves the builder as it was";
}

TEST_F(UpdateCheckTest, UnreachableServerOrNoHost) {
  // With no server a silent check reports only its status; the same check run as a command also
  // shows a message.
  served.reset();
  EXPECT_EQ(Check(true), UpdateStatus::Unreachable);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(Check(false), UpdateStatus::Unreachable);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].second, kServerUnreachable);

  served = "";  // a file with no line
  EXPECT_EQ(Check(false), UpdateStatus::Unreachable);

  // Both lists are emptied so that the checks below speak for the calls without a host alone.
  prompts.shown.clear();
  urls.clear();
  EXPECT_EQ(Check(true, u""), UpdateStatus::NoServer);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(Check(false, u""), UpdateStatus::NoServer);
  EXPECT_EQ(prompts.shown.back().second, kNoUpdateServer);
  EXPECT_TRUE(urls.empty());
}

TEST(StartUpdater, OffersToSaveThenLaunchesAndEnds) {
  test::MemoryFileSystem files;
  RecordingPrompts prompts;
  StringList events;
  UpdaterContext context{u"C:\\Builder\\",
                         files,
                         prompts,
                         [&] { events.push_back(u"save?"); },
                         [&](const String& program) {
                           events.push_back(u"launch " + program);
                           return true;
                         },
                         [&] { events.push_back(u"end"); }};
  // The updater program is not there yet, so the call ends with an error message before it offers
  // to save.
  StartUpdater(context);
  EXPECT_TRUE(events.empty()) << "no updater, no launch and no end";
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].first, MessageKind::Error);

  files.files[u"C:\\Builder\\Patchrun.Exe"] = "MZ";
  prompts.shown.clear();
  StartUpdater(context);
  // The order is the point: saving is offered while the builder still runs, and the builder ends
  // only after the updater was launched.
  EXPECT_EQ(events, (StringList{u"save?", u"launch C:\\Builder\\Patchrun.Exe", u"end"}));
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].second, u"Zolta Install Builder will close while the update is applied.");
}

}  // namespace
}  // namespace zi
