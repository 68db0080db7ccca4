// InstallSwitches.cpp — one table of switches reads the command line, writes the usage box and hands the
// switches on to the relocated copy.
#include "install/core/start/InstallSwitches.h"

#include <algorithm>
#include <array>

#include "install/core/run/RunMessages.h"

namespace zi {
namespace {

String Lower(StringView text) {
  String out(text);
  for (char16_t& c : out) c = AsciiLower(c);
  return out;
}

constexpr StringView kQuiet = u"quiet";

std::optional<String> GivenIf(bool given) { return given ? std::optional<String>(String{}) : std::nullopt; }

bool LooksLikeASwitch(const String& argument) {
  return argument.size() >= 2 && (argument[0] == u'/' || argument[0] == u'-');
}

constexpr std::array<InstallSwitch, 11> kSwitches{{
    {kQuiet, u"", u"no window and no question", [](InstallSwitches& s, const String&) { s.Ui = UiLevel::Quiet; },
     [](const InstallSwitches& s) { return GivenIf(s.Ui == UiLevel::Quiet); }},
    // Quiet wins over passive, whichever comes first.
    {u"passive", u"", u"the progress page only; closes itself",
     [](InstallSwitches& s, const String&) { s.Ui = s.Ui == UiLevel::Quiet ? UiLevel::Quiet : UiLevel::Passive; },
     [](const InstallSwitches& s) { return GivenIf(s.Ui == UiLevel::Passive); }},
    {u"dir", u"<folder>", u"the install folder, a full path",
     [](InstallSwitches& s, const String& value) { s.Folder = value; },
     [](const InstallSwitches& s) { return s.Folder; }},
    {u"log", u"<file>", u"the log file (by default in %TEMP%)",
     [](InstallSwitches& s, const String& value) { s.LogFile = value; },
     [](const InstallSwitches& s) { return s.LogFile; }},
    {u"uninstall", u"", u"uninstall, as Uninstall.EXE does",
     [](InstallSwitches& s, const String&) { s.Uninstall = true; },
     [](const InstallSwitches& s) { return GivenIf(s.Uninstall); }},
    // The later of the two wins, as for /quiet and /passive the stronger one.
    {u"allusers", u"", u"install for every user, where the installer lets you choose",
     [](InstallSwitches& s, const String&) { s.Scope = InstallScope::AllUsers; },
     [](const InstallSwitches& s) { return GivenIf(s.Scope == InstallScope::AllUsers); }},
    {u"currentuser", u"", u"install for you alone, where the installer lets you choose",
     [](InstallSwitches& s, const String&) { s.Scope = InstallScope::CurrentUser; },
     [](const InstallSwitches& s) { return GivenIf(s.Scope == InstallScope::CurrentUser); }},
    {u"allowdowngrade", u"", u"replace a newer installed version",
     [](InstallSwitches& s, const String&) { s.AllowDowngrade = true; },
     [](const InstallSwitches& s) { return GivenIf(s.AllowDowngrade); }},
    {u"closeapplications", u"", u"with /quiet or /passive: close the applications using its files",
     [](InstallSwitches& s, const String&) { s.CloseApplications = true; },
     [](const InstallSwitches& s) { return GivenIf(s.CloseApplications); }},
    // Taken for deployment tools that always give it: the installer never restarts Windows itself.
    {u"norestart", u"", u"never restart Windows (the installer never does)",
     [](InstallSwitches& s, const String&) { s.NoRestart = true; },
     [](const InstallSwitches& s) { return GivenIf(s.NoRestart); }},
    {u"?", u"", u"this text", [](InstallSwitches& s, const String&) { s.Usage = true; },
     [](const InstallSwitches& s) { return GivenIf(s.Usage); }},
}};

const InstallSwitch* FindSwitch(StringView name) {
  const auto found =
      std::find_if(kSwitches.begin(), kSwitches.end(), [&](const InstallSwitch& w) { return w.Name == name; });
  return found == kSwitches.end() ? nullptr : &*found;
}

// As the system's command-line splitting reads it back: backslashes before the closing
// quote are doubled, or the quote would be taken as part of the value.
String Quoted(const String& value) {
  if (value.find_first_of(u" \t\"") == String::npos && !value.empty()) return value;
  const size_t trailing = value.size() - (value.find_last_not_of(u'\\') + 1);
  return u"\"" + value + String(trailing, u'\\') + u"\"";
}

// Which switches each program takes and which exclude each other, in lines short enough for the
// box; a line that still breaks does so between brackets.
constexpr StringView kSynopsis[] = {
    u"Install.EXE [/quiet | /passive] [/dir=<folder>] [/log=<file>]",
    u"\t[/allusers | /currentuser] [/allowdowngrade]",
    u"\t[/closeapplications] [/norestart]",
    u"Uninstall.EXE [/quiet | /passive] [/log=<file>]",
    u"\t[/closeapplications] [/norestart]",
};

// A blank inside a bracket becomes a no-break space, so a line breaks only between brackets.
String KeptWhole(StringView synopsis) {
  String line(synopsis);
  int depth = 0;
  for (char16_t& c : line) {
    depth += c == u'[' ? 1 : c == u']' ? -1 : 0;
    if (c == u' ' && depth > 0) c = u'\u00A0';
  }
  return line;
}

String SwitchText(const InstallSwitch& w) {
  return u"/" + String(w.Name) + (w.Value.empty() ? u"" : u"=" + String(w.Value));
}

// A tab moves text on to the first stop beyond it. The descriptions' column is the first stop past
// the widest switch and two blanks; each row takes as many tabs as stops lie between it and there.
String SwitchRows(const UsageFont& font) {
  const int stop = std::max(font.TabStop, 1);
  int widest = 0;
  for (const InstallSwitch& w : kSwitches) widest = std::max(widest, font.Width(SwitchText(w)));
  const int column = (widest + font.Width(u"  ")) / stop + 1;
  String rows;
  for (const InstallSwitch& w : kSwitches) {
    const String text = SwitchText(w);
    const auto tabs = static_cast<size_t>(column - font.Width(text) / stop);
    rows += text + String(tabs, u'\t') + String(w.Usage) + u"\r";
  }
  return rows;
}

}  // namespace

std::span<const InstallSwitch> InstallSwitchTable() { return kSwitches; }

std::optional<InstallSwitches> ParseInstallSwitches(const StringList& arguments, String& error) {
  InstallSwitches switches;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const String& argument = arguments[i];
    if (!LooksLikeASwitch(argument)) {
      error = u"\"" + argument + u"\" is not a switch.";
      return std::nullopt;
    }
    const String body = argument.substr(1);
    const size_t equals = body.find(u'=');
    const String name = Lower(body.substr(0, equals));
    const InstallSwitch* known = FindSwitch(name);
    if (!known || (known->Value.empty() && equals != String::npos)) {
      error = u"\"" + argument + u"\" is not a switch of this installer.";
      return std::nullopt;
    }
    String value;
    if (!known->Value.empty()) {
      // A value given apart is the next argument unless that is a switch of its own: "/dir /log=x.log"
      // lacks its folder rather than installing into "/log=x.log".
      const bool separate = equals == String::npos;
      const bool follows = i + 1 < arguments.size() && !LooksLikeASwitch(arguments[i + 1]);
      value = separate ? (follows ? arguments[++i] : String{}) : body.substr(equals + 1);
      if (value.empty()) {
        error = u"The switch /" + name + u" needs a value.";
        return std::nullopt;
      }
    }
    known->Set(switches, value);
  }
  return switches;
}

String SwitchesCommandLine(const InstallSwitches& s) {
  String line;
  for (const InstallSwitch& w : kSwitches) {
    const std::optional<String> given = w.Given(s);
    if (!given) continue;
    if (!line.empty()) line += u' ';
    line += u"/" + String(w.Name) + (w.Value.empty() ? u"" : u" " + Quoted(*given));
  }
  return line;
}

String UsageText(const UsageFont& font) {
  String text;
  for (const StringView line : kSynopsis) text += KeptWhole(line) + u"\r";
  text += u"\r" + SwitchRows(font);
  return text +
         u"\rWith /quiet or /passive the licence counts as accepted, and every other question takes its safe "
         u"answer: an older installed version is upgraded, any other stays as it is.\r\r"
         u"Exit codes: 0 success; 1602 cancelled; 1603 failed; 1605 not installed; 1618 another installation "
         u"is running; 1638 already installed; 3010 success, a restart finishes it; 87 a wrong switch or folder.";
}

bool AsksForQuiet(const StringList& arguments) {
  return std::any_of(arguments.begin(), arguments.end(), [](const String& a) {
    return a.size() > 1 && (a[0] == u'/' || a[0] == u'-') && Lower(a.substr(1)) == kQuiet;
  });
}

bool IsUninstallerPath(const String& modulePath) {
  const size_t slash = modulePath.find_last_of(u"\\/");
  return Lower(modulePath.substr(slash == String::npos ? 0 : slash + 1)) == Lower(kUninstallerName);
}

}  // namespace zi
