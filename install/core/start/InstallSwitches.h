// InstallSwitches.h — the command line administrators and deployment tools give the
// installer and the uninstaller, and the exit codes those tools understand.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "common/core/Text.h"
#include "common/core/project/InstallScope.h"
#include "install/core/start/ExitCode.h"

namespace zi {

enum class UiLevel { Full, Passive, Quiet };

struct InstallSwitches {
  UiLevel Ui = UiLevel::Full;
  std::optional<String> Folder;            // /dir
  std::optional<String> LogFile;           // /log
  bool Usage = false;                      // /?
  bool Uninstall = false;                  // /uninstall: what Uninstall.EXE hands on to its relocated copy
  bool AllowDowngrade = false;             // /allowdowngrade: a newer installed version may be replaced
  bool CloseApplications = false;          // /closeapplications: a run without questions closes what holds its files
  bool NoRestart = false;                  // /norestart: what the installer does anyway
  std::optional<InstallScope> Scope = {};  // /allusers or /currentuser, where the project lets the user choose

  bool operator==(const InstallSwitches&) const = default;
};

// One switch: how it is read, what the usage box says of it and how the relocated copy is given it.
struct InstallSwitch {
  StringView Name;   // after the "/" or "-", in lower case
  StringView Value;  // what the usage box calls its value; empty for a switch that takes none
  StringView Usage;  // what it does, as the usage box says
  void (*Set)(InstallSwitches& switches, const String& value);
  // What the relocated copy is given: the value, or "" for a switch without one; none when not given.
  std::optional<String> (*Given)(const InstallSwitches& switches);
};

// Every switch, in the order of the usage box and of the relocated copy's command line.
std::span<const InstallSwitch> InstallSwitchTable();

// Switches start with "/" or "-", in any case and order: /quiet, /passive (quiet wins
// over it), /dir=<folder> or /dir <folder>, /log=<file> or /log <file>, /uninstall and /?. None,
// with error saying which argument, for anything else or a /dir or /log without a value.
std::optional<InstallSwitches> ParseInstallSwitches(const StringList& arguments, String& error);

// The arguments that hand the switches on to the relocated copy, each quoted where needed.
String SwitchesCommandLine(const InstallSwitches& switches);

// How the usage box lays its text out: the width of a text in the box's font, and the distance
// between the tab stops a tab moves on to.
struct UsageFont {
  std::function<int(StringView text)> Width;
  int TabStop = 1;
};

// The usage box: each program's synopsis, the switches beside what each does, and the exit codes.
// The box's font is proportional, so the descriptions start after tabs, each row as many as bring
// it to the same stop; the box breaks lines at blanks, so none stands inside a synopsis' bracket.
String UsageText(const UsageFont& font);

// True for a command line that asks for no window, so that even a refused one shows no box.
bool AsksForQuiet(const StringList& arguments);

// True when the program's file is the uninstaller (its name, in any case).
bool IsUninstallerPath(const String& modulePath);

}  // namespace zi
