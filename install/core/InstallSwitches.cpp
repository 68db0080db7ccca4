// InstallSwitches.cpp — reading switches by a table of names.
#include "install/core/InstallSwitches.h"

#include <algorithm>
#include <array>

#include "install/core/RunMessages.h"

namespace zi {
namespace {

// Turns command-line arguments into InstallSwitches and back into text. ParseInstallSwitches looks
// up each lowered name in kFlags and kValues and stops at the first argument it cannot use, with
// error set. SwitchesCommandLine writes the result out again for the relocated copy, so a new
// switch needs both a table entry and a line there. AsksForQuiet and IsUninstallerPath need no
// parse and work on the raw text.
String Lower(StringView text) {
  String out(text);
  for (char16_t& c : out) {
    // Only A to Z change; other letters keep their case.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  }
  return out;
}

struct FlagSwitch {
  StringView Name;
  void (*Apply)(InstallSwitches&);
};

// The entry for passive keeps Quiet once it is set, so /quiet and /passive end as Quiet in either
// order.
constexpr std::array<FlagSwitch, 4> kFlags{{
    {u"quiet", [](InstallSwitches& s) { s.Ui = UiLevel::Quiet; }},
    {u"passive", [](InstallSwitches& s) { s.Ui = s.Ui == UiLevel::Quiet ? UiLevel::Quiet : UiLevel::Passive; }},
    {u"?", [](InstallSwitches& s) { s.Usage = true; }},
    {u"uninstall", [](InstallSwitches& s) { s.Uninstall = true; }},
}};

struct ValueSwitch {
  StringView Name;
  // A pointer to the member, so that one loop can fill whichever field the name selects.
  std::optional<String> InstallSwitches::*Field;
};

constexpr std::array<ValueSwitch, 2> kValues{{{u"dir", &InstallSwitches::Folder}, {u"log", &InstallSwitches::LogFile}}};

// As the system's command-line splitting reads it back: backslashes before the closing
// quote are doubled, or the quote would be taken as part of the value.
String Quoted(const String& value) {
  if (value.find_first_of(u" \t\"") == String::npos && !value.empty()) return value;
  const size_t trailing = value.size() - (value.find_last_not_of(u'\\') + 1);
  return u"\"" + value + String(trailing, u'\\') + u"\"";
}

}  // namespace

std::optional<InstallSwitches> ParseInstallSwitches(const StringList& arguments, String& error) {
  InstallSwitches switches;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const String& argument = arguments[i];
    if (argument.size() < 2 || (argument[0] != u'/' && argument[0] != u'-')) {
      error = u"\"" + argument + u"\" is not a switch.";
      return std::nullopt;
    }
    const String body = argument.substr(1);
    const size_t equals = body.find(u'=');
    // For /DIR=C:\Apps the equals sign is at 3 in body, the name becomes dir and the value starts
    // at 4. Without an equals sign, npos makes substr take the whole body.
    const String name = Lower(body.substr(0, equals));
    bool known = false;
    for (const FlagSwitch& f : kFlags) {
      // A flag takes no value, so /quiet=1 matches nothing here and is refused below.
      if (name != f.Name || equals != String::npos) continue;
      f.Apply(switches);
      known = true;
    }
    for (const ValueSwitch& v : kValues) {
      if (name != v.Name) continue;
      const bool separate = equals == String::npos;
      // Stepping i past the separate value keeps the outer loop from reading it as a switch.
      const String value = separate ? (i + 1 < arguments.size() ? arguments[++i] : String{}) : body.substr(equals + 1);
      // Catches both /dir= and a /dir that ends the command line.
      if (value.empty()) {
        error = u"The switch /" + name + u" needs a value.";
        return std::nullopt;
      }
      // When a switch is repeated, the last value stays.
      switches.*v.Field = value;
      known = true;
    }
    if (!known) {
      error = u"\"" + argument + u"\" is not a switch of this installer.";
      return std::nullopt;
    }
  }
  return switches;
}

String SwitchesCommandLine(const InstallSwitches& s) {
  String line;
  auto add = [&](const String& part) { line += (line.empty() ? u"" : u" ") + part; };
  if (s.Ui == UiLevel::Quiet) add(u"/quiet");
  if (s.Ui == UiLevel::Passive) add(u"/passive");
  if (s.Folder) add(u"/dir " + Quoted(*s.Folder));
  if (s.LogFile) add(u"/log " + Quoted(*s.LogFile));
  if (s.Uninstall) add(u"/uninstall");
  if (s.Usage) add(u"/?");
  return line;
}

String UsageText() {
  return u"Install.EXE [/quiet | /passive] [/dir=<folder>] [/log=<file>]\r"
         u"Uninstall.EXE [/quiet | /passive] [/log=<file>]\r\r"
         u"/quiet\tno window and no question\r"
         u"/passive\tthe progress page only; closes itself\r"
         u"/dir=<folder>\tthe install folder, a full path\r"
         u"/log=<file>\tthe log file (by default in %TEMP%)\r"
         u"/uninstall\tuninstall, as Uninstall.EXE does\r"
         u"/?\tthis text\r\r"
         u"With /quiet or /passive the licence counts as accepted, and every other question takes its safe "
         u"answer: an installed product stays as it is.\r\r"
         u"Exit codes: 0 success; 1602 cancelled; 1603 failed; 1605 not installed; 1618 another installation "
         u"is running; 1638 already installed; 87 a wrong switch or folder.";
}

bool AsksForQuiet(const StringList& arguments) {
  return std::any_of(arguments.begin(), arguments.end(), [](const String& a) {
    // Must not depend on ParseInstallSwitches, which returns no switches for a refused line.
    return a.size() > 1 && (a[0] == u'/' || a[0] == u'-') && Lower(a.substr(1)) == u"quiet";
  });
}

bool IsUninstallerPath(const String& modulePath) {
  const size_t slash = modulePath.find_last_of(u"\\/");
  // Only the part after the last slash of either kind is compared; a path without one is compared
  // whole.
  return Lower(modulePath.substr(slash == String::npos ? 0 : slash + 1)) == Lower(kUninstallerName);
}

}  // namespace zi
