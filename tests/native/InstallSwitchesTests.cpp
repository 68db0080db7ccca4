// InstallSwitchesTests.cpp — the installer's command line: switches, values, refusals, handing on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "install/core/start/InstallSwitches.h"

namespace zi {
namespace {

// Checks how the installer's command line is parsed, refused, explained to the user and written
// out again for a relocated copy. Most tests parse through one helper, which reports the parser's
// own error text when a valid list is refused and then falls back to default switches so that the
// test can go on. The round-trip tests write parsed switches as one line, split it again by the
// system's quoting rules, parse the pieces and compare the results as whole values. Two tests walk
// the installer's own switch table, so a row added there is covered without a change here.
InstallSwitches Parsed(const StringList& arguments) {
  String error;
  const std::optional<InstallSwitches> s = ParseInstallSwitches(arguments, error);
  EXPECT_TRUE(s) << ToUtf8(error);
  return s.value_or(InstallSwitches{});
}

// The relocated copy's arguments as the system splits its command line: 2n backslashes and a
// quote give n backslashes and a quote that opens or closes, 2n + 1 give n and a plain quote.
StringList SplitCommandLine(const String& line) {
  StringList arguments;
  String current;
  // inArgument is kept apart from current because a pair of quotes with nothing between them is
  // still an argument, an empty one.
  bool inArgument = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c == u'\\') {
      // A run of backslashes that reaches the end of the line gives npos, which min cuts down to
      // the line's size.
      const size_t end = std::min(line.find_first_not_of(u'\\', i), line.size());
      const bool beforeQuote = end < line.size() && line[end] == u'"';
      // Backslashes are halved only in front of a quote: four give two, three give one and a plain
      // quote. In D:\Apps no quote follows, so the single one stays.
      current.append(beforeQuote ? (end - i) / 2 : end - i, u'\\');
      if (beforeQuote && (end - i) % 2 == 1) {
        current += u'"';
        // The plain quote is used up here, and the loop's own step then moves past it. In the
        // other branch i stops on the last backslash, so an opening or closing quote is still seen
        // on the next turn.
        i = end;
      } else {
        i = end - 1;
      }
      inArgument = true;
    } else if (c == u'"') {
      quoted = !quoted;
      inArgument = true;
    } else if ((c == u' ' || c == u'\t') && !quoted) {
      // exchange empties current for the next argument. In a run of blanks inArgument is already
      // false, so no empty arguments arise.
      if (inArgument) arguments.push_back(std::exchange(current, String{}));
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  // The last argument has no blank after it to push it.
  if (inArgument) arguments.push_back(current);
  return arguments;
}

TEST(InstallSwitches, ReadsEverySwitchInAnyCaseOrderAndForm) {
  EXPECT_EQ(Parsed({}).Ui, UiLevel::Full);
  EXPECT_EQ(Parsed({u"/QUIET"}).Ui, UiLevel::Quiet);
  EXPECT_EQ(Parsed({u"-Passive"}).Ui, UiLevel::Passive);
  // Quiet wins over passive in either order, so the position of the two switches doesn't matter.
  EXPECT_EQ(Parsed({u"/quiet", u"/passive"}).Ui, UiLevel::Quiet);
  EXPECT_EQ(Parsed({u"/passive", u"-quiet"}).Ui, UiLevel::Quiet);
  EXPECT_TRUE(Parsed({u"/?"}).Usage);
  EXPECT_TRUE(Parsed({u"-UNINSTALL", u"/quiet"}).Uninstall);
  const InstallSwitches deployment = Parsed({u"/quiet", u"/CloseApplications", u"/norestart"});
  EXPECT_TRUE(deployment.CloseApplications);
  EXPECT_TRUE(deployment.NoRestart);
  EXPECT_EQ(Parsed({u"/currentuser"}).Scope, InstallScope::CurrentUser);
  EXPECT_EQ(Parsed({u"/CurrentUser", u"/allusers"}).Scope, InstallScope::AllUsers);

  const InstallSwitches joined = Parsed({u"/log=C:\\logs\\a b.log", u"/DIR=D:\\Apps\\Paint", u"/quiet"});
  EXPECT_EQ(joined.Folder, u"D:\\Apps\\Paint");
  EXPECT_EQ(joined.LogFile, u"C:\\logs\\a b.log");
  const InstallSwitches separate = Parsed({u"-dir", u"D:\\My Apps\\Paint", u"/Log", u"x.log"});
  EXPECT_EQ(separate.Folder, u"D:\\My Apps\\Paint");
  EXPECT_EQ(separate.LogFile, u"x.log");
  // Only the first equals sign separates switch and value; later ones belong to the value.
  EXPECT_EQ(Parsed({u"/dir=D:\\a=b"}).Folder, u"D:\\a=b");
}

TEST(InstallSwitches, RefusesWhatItDoesNotKnowAndSaysWhich) {
  // Each pair holds the arguments and the text the error must contain. A missing value is reported
  // under the table's spelling, so -DIR is named as /dir.
  const std::pair<StringList, const char16_t*> cases[] = {
      {{u"/bogus"}, u"/bogus"},
      {{u"quiet"}, u"quiet"},
      {{u"/quiet=1"}, u"/quiet=1"},
      {{u"/dir"}, u"/dir"},
      {{u"/dir="}, u"/dir"},
      {{u"/log="}, u"/log"},
      {{u"/S"}, u"/S"},
      {{u"/"}, u"/"},
      {{u"/passive", u"x"}, u"x"},
      // A value never swallows the switch after it.
      {{u"/dir", u"/log=x.log"}, u"/dir"},
      {{u"/log", u"/quiet"}, u"/log"},
      {{u"-DIR", u"-passive"}, u"/dir"},
  };
  for (const auto& [arguments, named] : cases) {
    String error;
    EXPECT_FALSE(ParseInstallSwitches(arguments, error)) << ToUtf8(arguments.front());
    // Only the name is looked for, which leaves the rest of the message free to change.
    EXPECT_NE(error.find(named), String::npos) << ToUtf8(error);
  }
}

// Every character as wide as the next, six pixels; a tab stop every eight characters.
const UsageFont kEvenFont{[](StringView text) { return 6 * static_cast<int>(text.size()); }, 48};

TEST(InstallSwitches, TheUsageBoxListsEverySwitchAndExitCode) {
  // The number of tabs depends on the width of the switch. With stops every 48 pixels, /quiet ends
  // at 36 and needs three tabs to reach 144, while /closeapplications ends at 108 and needs one.
  EXPECT_EQ(UsageText(kEvenFont),
            u"Install.EXE [/quiet\u00A0|\u00A0/passive] [/dir=<folder>] [/log=<file>]\r"
            u"\t[/allusers\u00A0|\u00A0/currentuser] [/allowdowngrade]\r"
            u"\t[/closeapplications] [/norestart]\r"
            u"Uninstall.EXE [/quiet\u00A0|\u00A0/passive] [/log=<file>]\r"
            u"\t[/closeapplications] [/norestart]\r\r"
            u"/quiet\t\t\tno window and no question\r"
            u"/passive\t\tthe progress page only; closes itself\r"
            u"/dir=<folder>\t\tthe install folder, a full path\r"
            u"/log=<file>\t\tthe log file (by default in %TEMP%)\r"
            u"/uninstall\t\tuninstall, as Uninstall.EXE does\r"
            u"/allusers\t\tinstall for every user, where the installer lets you choose\r"
            u"/currentuser\t\tinstall for you alone, where the installer lets you choose\r"
            u"/allowdowngrade\t\treplace a newer installed version\r"
            u"/closeapplications\twith /quiet or /passive: close the applications using its files\r"
            u"/norestart\t\tnever restart Windows (the installer never does)\r"
            u"/?\t\t\tthis text\r\r"
            u"With /quiet or /passive the licence counts as accepted, and every other question takes its safe "
            u"answer: an older installed version is upgraded, any other stays as it is.\r\r"
            u"Exit codes: 0 success; 1602 cancelled; 1603 failed; 1605 not installed; 1618 another installation "
            u"is running; 1638 already installed; 3010 success, a restart finishes it; 87 a wrong switch or folder.");
}

// In a proportional font the descriptions still start at one place: where the box's tabs take each
// row (the next stop beyond the text, for every tab), clear of the widest switch.
TEST(InstallSwitches, TheUsageBoxsDescriptionsAlignInAProportionalFont) {
  const auto proportional = [](StringView text) {
    int width = 0;
    for (const char16_t c : text) {
      const bool narrow = StringView(u"il/.:?!|").find(c) != StringView::npos;
      const bool wide = StringView(u"mwMW=<>").find(c) != StringView::npos;
      width += narrow ? 2 : wide ? 9 : 5;
    }
    return width;
  };
  // The narrow stop of 24 pixels calls for more tabs per row than the wider ones, so a fixed
  // number of tabs per switch would fail here.
  for (const UsageFont& font : {kEvenFont, UsageFont{proportional, 40}, UsageFont{proportional, 24}}) {
    const String usage = UsageText(font);
    std::set<int> starts;
    int widest = 0;
    for (const InstallSwitch& w : InstallSwitchTable()) {
      const String row = u"/" + String(w.Name) + (w.Value.empty() ? u"" : u"=" + String(w.Value));
      // The line break before and the tab after find the row in the list of descriptions, not the
      // mention of the same switch in the syntax lines above it.
      const size_t at = usage.find(u"\r" + row + u"\t");
      ASSERT_NE(at, String::npos) << ToUtf8(row);
      int x = font.Width(row);
      widest = std::max(widest, x);
      // A tab always moves on, even from a text that ends exactly on a stop: /passive is 48 pixels
      // wide in the even font, so its first tab leads to 96.
      for (size_t i = at + 1 + row.size(); usage[i] == u'\t'; ++i) x = (x / font.TabStop + 1) * font.TabStop;
      starts.insert(x);
    }
    // One distinct start means that all rows align. The check also has to stop the test on an
    // empty set, because the next line reads its first element.
    ASSERT_EQ(starts.size(), 1u) << font.TabStop;
    EXPECT_GE(*starts.begin(), widest + font.Width(u"  ")) << font.TabStop;
  }
}

TEST(InstallSwitches, ARefusedLineThatAsksForQuietShowsNoBox) {
  // The raw arguments are searched, so the wish for quiet is found even where parsing the same
  // list fails. The whole switch must match, with its slash or dash.
  EXPECT_TRUE(AsksForQuiet({u"/bogus", u"-QUIET"}));
  EXPECT_FALSE(AsksForQuiet({u"/bogus", u"/quieter", u"quiet"}));
}

TEST(InstallSwitches, TheUninstallerIsKnownByItsFileName) {
  EXPECT_TRUE(IsUninstallerPath(u"C:\\Program Files\\Paint\\Uninstall.EXE"));
  EXPECT_TRUE(IsUninstallerPath(u"uninstall.exe"));
  // Only the last part of the path counts, and it must match as a whole: neither a folder of that
  // name nor a longer file name will do.
  EXPECT_FALSE(IsUninstallerPath(u"C:\\Uninstall.EXE\\Install.EXE"));
  EXPECT_FALSE(IsUninstallerPath(u"C:\\Downloads\\Paint Uninstall.EXE"));
}

TEST(InstallSwitches, TheRelocatedCopyGetsTheSameSwitches) {
  const InstallSwitches s = Parsed({u"/passive", u"/dir=D:\\My Apps\\Paint", u"/log=x.log"});
  const String line = SwitchesCommandLine(s);
  // Values are written as a separate argument and quoted only where they need it, as the one with
  // a space does here.
  EXPECT_EQ(line, u"/passive /dir \"D:\\My Apps\\Paint\" /log x.log");
  EXPECT_EQ(SwitchesCommandLine(InstallSwitches{}), u"");
  // The line is built from the parsed result, so the order and letter case of the input are lost.
  EXPECT_EQ(SwitchesCommandLine(Parsed({u"/uninstall", u"/QUIET"})), u"/quiet /uninstall");
  // The backslash at the end is doubled, since a single one before the closing quote would turn it
  // into a plain quote and the value would run on.
  EXPECT_EQ(SwitchesCommandLine(Parsed({u"/dir=D:\\My Apps\\"})), u"/dir \"D:\\My Apps\\\\\"");
}

// Every switch of the table, alone and all together, reaches the relocated copy as it was
// given: a switch added to the table cannot be left out of the copy's command line.
TEST(InstallSwitches, EverySwitchComesBackTheSameThroughTheRelocatedCopysCommandLine) {
  StringList all;
  for (const InstallSwitch& w : InstallSwitchTable()) {
    StringList arguments = {u"/" + String(w.Name)};
    // The space and the final backslash make each value need both quoting and doubling on its way
    // through the command line.
    if (!w.Value.empty()) arguments.push_back(u"D:\\My Apps\\" + String(w.Name) + u"\\");
    const InstallSwitches given = Parsed(arguments);
    // Without this check, a switch that parsing accepts but ignores would pass the round trip as
    // defaults equal to defaults.
    EXPECT_NE(given, InstallSwitches{}) << ToUtf8(w.Name) << " sets nothing";
    EXPECT_EQ(Parsed(SplitCommandLine(SwitchesCommandLine(given))), given) << ToUtf8(w.Name);
    all.insert(all.end(), arguments.begin(), arguments.end());
  }
  const InstallSwitches everything = Parsed(all);
  EXPECT_EQ(Parsed(SplitCommandLine(SwitchesCommandLine(everything))), everything);
}

}  // namespace
}  // namespace zi
