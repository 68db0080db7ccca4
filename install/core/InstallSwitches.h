// InstallSwitches.h — the command line administrators and deployment tools give the
// installer and the uninstaller, and the exit codes those tools understand.
#pragma once

#include <optional>

#include "common/core/Text.h"
#include "install/core/ExitCode.h"

namespace zi {

enum class UiLevel { Full, Passive, Quiet };

struct InstallSwitches {
  UiLevel Ui = UiLevel::Full;
  std::optional<String> Folder;   // /dir
  std::optional<String> LogFile;  // /log
  bool Usage = false;             // /?
  bool Uninstall = false;         // /uninstall: what Uninstall.EXE hands on to its relocated copy
};

// Switches start with "/" or "-", in any case and order: /quiet, /passive (quiet wins
// over it), /dir=<folder> or /dir <folder>, /log=<file> or /log <file>, /uninstall and /?. None,
// with error saying which argument, for anything else or a /dir or /log without a value.
std::optional<InstallSwitches> ParseInstallSwitches(const StringList& arguments, String& error);

// The arguments that hand the switches on to the relocated copy, each quoted where needed.
String SwitchesCommandLine(const InstallSwitches& switches);

// The usage box: the switches and the exit codes.
String UsageText();

// True for a command line that asks for no window, so that even a refused one shows no box.
bool AsksForQuiet(const StringList& arguments);

// True when the program's file is the uninstaller (its name, in any case).
bool IsUninstallerPath(const String& modulePath);

}  // namespace zi
