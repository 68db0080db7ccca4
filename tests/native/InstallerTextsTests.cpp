// InstallerTextsTests.cpp — the installer's texts: every language's table, the English texts as the wizard has
// always shown them, filling in names, and the language chosen from the display language and the project.
#include <gtest/gtest.h>

#include <set>

#include "common/core/project/InstallLanguage.h"
#include "install/core/start/Bootstrap.h"
#include "install/core/start/VersionMessages.h"
#include "install/core/texts/InstallerTexts.h"
#include "install/core/wizard/LocationPage.h"
#include "install/core/wizard/WizardPages.h"

namespace zi {
namespace {

// Checks the texts the installer shows and how it picks their language. Each language's table is
// held against the list of text ids and against the English texts, then whole wizard pages are
// built and compared word for word. Those pages use the language last set through UseLanguage,
// which is state shared by the whole test program, so tests that build them run in a fixture that
// sets English before and after. The tests of the language choice pass display language ids and
// project values straight in and don't depend on that state.
constexpr auto kTextCount = static_cast<size_t>(TextId::Count);

// The "%n" a text fills in, and its access keys: a translation keeps both.
std::multiset<String> Marks(StringView text) {
  // A multiset ignores the order, which a translation may change, but still notices a mark that is
  // missing or repeated too often.
  std::multiset<String> marks;
  // Stops one short of the end so that the next character can be read. Writing i + 1 on the left
  // keeps an empty text from wrapping below zero.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'%' && text[i + 1] >= u'1' && text[i + 1] <= u'9') marks.insert(String(text.substr(i, 2)));
    if (text[i] == u'&') marks.insert(u"&");
  }
  return marks;
}

class EnglishTexts : public ::testing::Test {
 protected:
  void SetUp() override { UseLanguage(Language::English); }
  // Puts English back even when a test has switched to another language or failed halfway.
  void TearDown() override { UseLanguage(Language::English); }
};

TEST(InstallerTexts, EveryLanguageHasEveryTextOnceWithTheSamePlaceholdersAndAccessKeys) {
  for (const Language language : Languages()) {
    const std::span<const TextEntry> table = TableOf(language);
    std::set<TextId> ids;
    for (const TextEntry& entry : table) {
      // insert reports false when the id is already in the set, which is how a repeated entry
      // shows.
      EXPECT_TRUE(ids.insert(entry.Id).second) << ToUtf8(CodeOf(language)) << " repeats " << int(entry.Id);
      EXPECT_FALSE(StringView(entry.Text).empty()) << ToUtf8(CodeOf(language)) << " " << int(entry.Id);
    }
    // As repeats are dropped by the set, a table that repeats one id and lacks another has too few
    // ids here, though its number of entries is right.
    EXPECT_EQ(ids.size(), kTextCount) << ToUtf8(CodeOf(language)) << " lacks texts";
    for (size_t i = 0; i < kTextCount; ++i) {
      // Text ids run from 0 up to Count, so an index can be turned into an id.
      const auto id = static_cast<TextId>(i);
      EXPECT_EQ(Marks(TextIn(language, id)), Marks(TextIn(Language::English, id)))
          << ToUtf8(CodeOf(language)) << " text " << i << ": " << ToUtf8(TextIn(language, id));
    }
  }
}

TEST(InstallerTexts, ATextATableLacksIsEnglish) {
  const TextEntry partial[] = {{TextId::WelcomeTitle, u"Bienvenue"}};
  EXPECT_EQ(StringView(TextFrom(partial, TextId::WelcomeTitle)), u"Bienvenue");
  // TextFrom fills a gap from the English table, while OwnText returns null for the same gap, so a
  // caller can tell a table's own text from a borrowed one.
  EXPECT_EQ(StringView(TextFrom(partial, TextId::CloseButton)), u"&Close");
  EXPECT_EQ(OwnText(partial, TextId::CloseButton), nullptr);
}

TEST(InstallerTexts, FillPutsEachArgumentInPlaceAndLeavesOtherPercentSigns) {
  EXPECT_EQ(Fill(u"%1 and %2, %1 again", {u"A", u"B"}), u"A and B, A again");
  // A percent sign without a digit stays, and so does a placeholder whose number is higher than
  // the number of arguments.
  EXPECT_EQ(Fill(u"100% of %3", {u"x"}), u"100% of %3");
  EXPECT_EQ(Fill(u"%1", {u"%2"}), u"%2") << "an argument is not filled again";
}

// What the wizard shows in English is what it showed before it spoke other languages.
TEST_F(EnglishTexts, AreTheTextsTheWizardAlwaysShowed) {
  const String name = u"Zolta Paint";
  // The second argument chooses between installing and uninstalling, the fourth is the error
  // message for the failed page, and the last adds the restart notice to the complete page.
  const PageTexts welcome = TextsOf(Page::Welcome, true, name, u"", false);
  EXPECT_EQ(welcome.Title, u"Welcome");
  EXPECT_EQ(welcome.Text,
            u"Welcome to the installer. This application is designed to install and configure the software for Zolta "
            u"Paint on to your computer system.\r\rTo begin the installation now, click on install now. If you wish to "
            u"change the installation options, click on custom install");
  const PageTexts progress = TextsOf(Page::Progress, false, name, u"", false);
  EXPECT_EQ(progress.Title, u"Uninstalling Software");
  EXPECT_EQ(progress.Text,
            u"The uninstaller is now uninstalling and removing the software for Zolta Paint from your computer system. "
            u"This process could take a number of minutes to complete.\r\rThe uninstaller will inform you once the "
            u"uninstallation \r for Zolta Paint is complete");
  const PageTexts complete = TextsOf(Page::Complete, true, name, u"", false);
  EXPECT_EQ(complete.Title, u"Install Complete");
  EXPECT_EQ(complete.Text,
            u"The installation is now complete for Zolta Paint.\r\rNo Errors Were Found\r\rTo exit the "
            u"installer, click on close.\r");
  // The message is put into the page's text as it was passed in.
  const PageTexts failed = TextsOf(Page::Failed, false, name, u"Software Not Installed", false);
  EXPECT_EQ(failed.Title, u"UnInstall Failed");
  EXPECT_EQ(failed.Text,
            u"The uninstallation was unsuccessful.\r\rError Message : Software Not Installed\r\rTo exit the "
            u"uninstaller, click on close.\r");
  EXPECT_EQ(TextsOf(Page::Licence, true, name, u"", false).Text,
            u"This licence agreement outlines the usage regarding the software. If you do not agree to the licence "
            u"agreement, you must not install this product.\r\r");
  EXPECT_EQ(UninstallQuestion(name),
            u"It appears that that software for Zolta Paint is currently installed. Do you "
            u"wish to uninstall Zolta Paint from your computer system?");
  EXPECT_EQ(InstallationCaption(name), u"Zolta Paint Installation");
  // The ampersand in the name is doubled so that it shows as a character; the single one before
  // Start marks the access key.
  EXPECT_EQ(StartCaption(u"A&B"), u"&Start A&&B");
  EXPECT_EQ(LeaveQuestion(),
            u"Leave Installer \r\rPlease note, no changes to your files or software has been "
            u"installed to your computer system.\rDo you wish to leave the installer?");
  // With no installed version known, the question speaks of an earlier version instead of leaving
  // a hole in the sentence.
  EXPECT_EQ(UpgradeQuestion(name, u"", u"2.0"),
            u"Zolta Paint is installed in an earlier version. Do you wish to upgrade it to version 2.0?");
  // The captions are one string with an empty line between them, so the line breaks are part of
  // the layout and have to match exactly.
  EXPECT_EQ(LocationCaptions(),
            u"Total Disk Space\r\rTotal Space Free\r\rTotal Space Required\r\rSpace After Installation\r");
  EXPECT_EQ(Text(TextId::InstallingFile, {u"C:\\A\\b.txt"}), u"Installing File : C:\\A\\b.txt");
  EXPECT_EQ(Text(TextId::FinalisingUninstallation), u"Finalising Uninstallation...");
  EXPECT_EQ(Text(TextId::SetupCancelled), u"Setup Cancelled Due To User Request");
  EXPECT_EQ(Text(TextId::ExitButton), u"E&xit Installer");
}

TEST_F(EnglishTexts, APageInAnotherLanguageFillsInTheNameThere) {
  UseLanguage(Language::German);
  // The final true brings in the paragraph about files in use and restarting, which the English
  // complete page above doesn't have.
  const PageTexts complete = TextsOf(Page::Complete, true, u"Zolta Paint", u"", true);
  EXPECT_EQ(complete.Title, u"Installation abgeschlossen");
  EXPECT_EQ(complete.Text,
            u"Die Installation von Zolta Paint ist abgeschlossen.\r\rEs sind keine Fehler aufgetreten.\r\rEinige "
            u"Dateien waren in Verwendung: Starten Sie Windows neu, um den Vorgang abzuschließen.\r\rKlicken Sie auf "
            u"„Schließen“, um das Installationsprogramm zu beenden.\r");
  // A switch of language takes effect with the next text asked for; nothing has to be set up
  // again.
  UseLanguage(Language::Arabic);
  EXPECT_EQ(InstallationCaption(u"Zolta"), u"تثبيت Zolta");
}

TEST(InstallLanguage, TheDisplayLanguageChoosesWhereTheProjectDoesNot) {
  // The low ten bits of a Windows language id are the language and the bits above them the region:
  // 0x0407 and 0x0807 both end in 0x07 and give German. For Chinese the region matters too, as
  // 0x0804 and 0x0404 share 0x04 but only the first has a table.
  const std::pair<std::uint16_t, Language> ui[] = {
      {0x0409, Language::English},
      {0x0809, Language::English},
      {0x0407, Language::German},
      {0x0807, Language::German},
      {0x040C, Language::French},
      {0x0C0C, Language::French},
      {0x0C0A, Language::Spanish},
      {0x080A, Language::Spanish},
      {0x0411, Language::Japanese},
      {0x0804, Language::ChineseSimplified},
      {0x1004, Language::ChineseSimplified},
      {0x0404, Language::English},  // traditional characters: no table, so English
      {0x0C04, Language::English},
      {0x0401, Language::Arabic},
      {0x0C01, Language::Arabic},
      {0x0419, Language::English},
      {0x0413, Language::English},
      {0x0000, Language::English},
  };
  for (const auto& [id, language] : ui) {
    EXPECT_EQ(LanguageOfUi(id), language) << std::hex << id;
    EXPECT_EQ(LanguageToShow(u"", id), language) << std::hex << id;
    // An empty value and Auto mean the same: the project leaves the choice to the display
    // language.
    EXPECT_EQ(LanguageToShow(u"Auto", id), language) << std::hex << id;
  }
  const std::pair<const char16_t*, Language> fixed[] = {
      {u"en", Language::English}, {u"DE", Language::German},   {u"fr", Language::French},
      {u"es", Language::Spanish}, {u"ja", Language::Japanese}, {u"zh-hans", Language::ChineseSimplified},
      {u"ar", Language::Arabic},
  };
  for (const auto& [value, language] : fixed) {
    EXPECT_TRUE(IsLanguageValue(value)) << ToUtf8(value);
    EXPECT_EQ(LanguageToShow(value, 0x0409), language) << ToUtf8(value);
    // Tried with an English and an Arabic display language, so that each fixed value, en and ar
    // included, has to win at least once against a different one.
    EXPECT_EQ(LanguageToShow(value, 0x0401), language) << ToUtf8(value);
    // CodeOf and FixedLanguage undo each other, so a language written as its code is read back as
    // the same one.
    EXPECT_EQ(FixedLanguage(CodeOf(language)), language);
  }
  // A code must match as a whole, apart from case: no region added, no leading space, and no bare
  // zh, which wouldn't say which characters are meant.
  for (const char16_t* wrong : {u"german", u"zh", u"en-US", u" de"}) {
    EXPECT_FALSE(IsLanguageValue(wrong)) << ToUtf8(wrong);
    EXPECT_EQ(LanguageToShow(wrong, 0x0407), Language::German) << "an unknown code leaves it to the display language";
  }
  EXPECT_TRUE(IsRightToLeft(Language::Arabic));
  EXPECT_FALSE(IsRightToLeft(Language::Japanese));
}

}  // namespace
}  // namespace zi
