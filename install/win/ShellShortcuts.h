// ShellShortcuts.h — desktop icons and Start-menu program groups as shell link files.
#pragma once

#include <optional>

#include "common/core/Text.h"

namespace zi {

class ShellShortcuts {
 public:
  // Both folders end in a backslash: the scope's desktop and Start menu Programs folder.
  ShellShortcuts(String desktop, String startMenu) : desktop_(std::move(desktop)), programs_(std::move(startMenu)) {
    if (!programs_.empty()) programs_.pop_back();
  }

  void CreateDesktopIcon(const String& target, const String& title);
  // Deletes the icon only while it still points at target.
  bool RemoveDesktopIcon(const String& target, const String& title);
  // Failures to make the group folder or write a link arrive as SystemError.
  void CreateProgramGroup(const String& groupName);
  void CreateGroupShortcut(const String& groupName, const String& target, const String& title);
  // Deletes the group's shortcut while it still points at target, then the folder once nothing else is in it.
  bool RemoveGroupShortcut(const String& groupName, const String& target, const String& title);

 private:
  String desktop_;
  String programs_;  // without its trailing backslash; empty when unknown
};

// The all-users Start menu Programs folder, without a trailing backslash; empty when unknown.
String CommonProgramsFolder();

// Where a shell link file points; none when it cannot be read as one.
std::optional<String> ShellLinkTarget(const String& linkFile);

}  // namespace zi
