// EntryNames.h — the one rule for where an archive entry's name may land below an install folder.
//
// The installer checks every entry with it before extracting, the uninstaller
// before deleting, and the compile before building an installer, so an archive
// the installer would refuse never reaches a user.
#pragma once

#include "common/core/Text.h"

namespace zi {

// True when Windows opens a device for this level of a path in any folder: CON,
// PRN, AUX, NUL, COM0-COM9, LPT0-LPT9 (also with the superscript digits 1, 2
// and 3), CONIN$ and CONOUT$, in any case, followed by anything from a dot on
// ("NUL.txt", "nul.tar.gz") and by trailing blanks or dots ("AUX .txt", "CON.").
bool IsDeviceName(StringView level);

enum class EntryNameVerdict { Safe, LeavesFolder, NamesDevice };

// LeavesFolder when joining the name to a folder could reach outside it: an
// empty name, a rooted one ("\a", "/a", "\\server\share"), any ":" (a drive
// letter or an alternate stream), a control character, or a level of dots and
// blanks only ("..", ".. ", "...", which Windows trims to a climbing level);
// NamesDevice when a level is a device name. "/" and "\" both separate levels;
// empty levels ("a//b") collapse and are safe.
EntryNameVerdict CheckEntryName(StringView name);

// Whether two entry names name the same file: level by level, "/" and "\" alike, empty levels skipped,
// ignoring case as Windows does.
bool SameEntryName(StringView a, StringView b);

// The message that refuses an entry: it names the entry and the reason.
String RefusedEntryMessage(StringView name, EntryNameVerdict verdict);

}  // namespace zi
