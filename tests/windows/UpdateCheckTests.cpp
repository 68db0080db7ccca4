// UpdateCheckTests.cpp — the update check against a real HTTP server on 127.0.0.1, through the internet cache.
#include <gtest/gtest.h>

#include <cstdlib>

#include "builder/core/UpdateCheck.h"
#include "builder/win/WinUpdateServices.h"
#include "common/core/FileStream.h"
#include "common/win/WinFileSystem.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

class RecordingPrompts : public Prompts {
 public:
  // Both lists grow for the life of the fixture, so the expectations at a test's end cover every
  // check it made.
  StringList shown, asked;
  void Show(MessageKind, const String& text) override { shown.push_back(text); }
  bool AskYesNo(const String& text) override {
    // Each question is kept and answered with no, so a test can count the questions without
    // accepting one.
    asked.push_back(text);
    return false;
  }
  bool ChooseFolder(const String&, String&) override { return false; }
};

String Environment(const char* name) {
  // getenv gives null for an unset variable; that becomes an empty string, which SetUp tests for.
  const char* value = std::getenv(name);
  return value ? FromUtf8(value) : String{};
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  test::WinTempFolder builder;
  WinFileSystem files;
  RecordingPrompts prompts;
  // The folder below the server's root in which Publish writes. It is worked out before SetUp
  // runs, even when the variable is unset.
  String served = test::HostPathToWindows(ToUtf8(Environment("ZI_HTTP_ROOT")).c_str()) + u"\\ZoltaInstaller";
  // Static because GoogleTest makes a new fixture for each test; a member would start again at 0
  // and could repeat an earlier date.
  inline static int publications_ = 0;

  void SetUp() override {
    ASSERT_FALSE(Environment("ZI_HTTP_HOST").empty()) << "run through scripts/with-http-server.sh";
    // The result is not looked at, since the folder may remain from an earlier test.
    CreateDirectoryW(W(served), nullptr);
  }

  // Each publication is dated later than the one before, so no cache can take it for the old one.
  void Publish(const std::string& content) {
    const String file = served + u"\\KTBuilderInfo.txt";
    {
      // The inner block ends the stream before the file is opened again below with share mode 0,
      // which fails while another handle is open.
      FileStream stream(file, OpenMode::Create);
      stream.Write(content.data(), static_cast<std::int32_t>(content.size()));
    }
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER when{{now.dwLowDateTime, now.dwHighDateTime}};
    // FILETIME counts in units of 100 ns, so the third publication is dated 30 s ahead of the
    // clock. HTTP dates carry whole seconds only, and two quick writes could otherwise share one.
    when.QuadPart += static_cast<ULONGLONG>(++publications_) * 100'000'000ULL;  // 10 s steps
    const FILETIME stamp{when.LowPart, when.HighPart};
    const HANDLE handle = CreateFileW(W(file), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(handle, nullptr, nullptr, &stamp);
    CloseHandle(handle);
  }

  UpdateStatus Check(bool silent, const String& host) {
    UpdateContext context{builder.Path(), host, files, prompts, &DownloadToFile, [] {}};
    return CheckForUpdates(silent, context);
  }
  UpdateStatus Check(bool silent) { return Check(silent, Environment("ZI_HTTP_HOST")); }
};

TEST_F(UpdateCheckTest, ReadsTheFirstLineThroughTheInternetCache) {
  struct Case {
    const char* name;
    std::string file;
    UpdateStatus status;
  };
  const Case cases[] = {
      {"up to date", "1.0.0.2\r\n", UpdateStatus::UpToDate},
      {"later", "1.0.0.3\r\n", UpdateStatus::OutOfDate},
      {"earlier", "1.0.0.1\r\n", UpdateStatus::OutOfDate},
      {"leading blank", " 1.0.0.2\r\n", UpdateStatus::OutOfDate},
      {"several lines", "1.0.0.2\r\n1.0.0.9\r\nrelease notes\r\n", UpdateStatus::UpToDate},
  };
  for (const Case& c : cases) {
    Publish(c.file);
    EXPECT_EQ(Check(false), c.status) << c.name;
    EXPECT_FALSE(files.FileExists(builder.Path() + u"temp.txt")) << c.name;
  }
  // The two up-to-date cases each show a message, and the other three each ask a question.
  EXPECT_EQ(prompts.shown, (StringList{kUpToDate, kUpToDate}));
  EXPECT_EQ(prompts.asked.size(), 3u);
}

TEST_F(UpdateCheckTest, MissingFileOrNoServerIsToldOnlyByTheCommand) {
  // The served folder outlives the fixture, so a file published by another test may still be
  // there.
  DeleteFileW(W(served + u"\\KTBuilderInfo.txt"));
  EXPECT_EQ(Check(true), UpdateStatus::Unreachable);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(Check(false), UpdateStatus::Unreachable);
  EXPECT_EQ(Check(false, u"127.0.0.1:1"), UpdateStatus::Unreachable);
  // Three checks failed but only two messages are expected: the silent one adds none.
  EXPECT_EQ(prompts.shown, (StringList{kServerUnreachable, kServerUnreachable}));
  EXPECT_TRUE(prompts.asked.empty());
}

TEST(UpdateHost, ComesFromBuilderIni) {
  test::WinTempFolder builder;
  EXPECT_EQ(ReadUpdateHost(builder.Path()), u"");
  const std::string ini = "[Update]\r\nHost=127.0.0.1:8080\r\n";
  // The temporary stream is gone at the end of this statement, before the host is read back.
  FileStream(builder.Path() + u"Builder.ini", OpenMode::Create)
      .Write(ini.data(), static_cast<std::int32_t>(ini.size()));
  EXPECT_EQ(ReadUpdateHost(builder.Path()), u"127.0.0.1:8080");
}

}  // namespace
}  // namespace zi
