// WinUpdateServices.h — what the update check needs from Windows: the server setting, the download, the shell.
#pragma once

#include "common/core/Text.h"

namespace zi {

// Host (and port) from [Update] Host= in Builder.ini in the builder's folder; empty when not set.
String ReadUpdateHost(const String& exeFolder);

// Downloads url through the internet cache, asking for the newest version, and
// copies it to file; false when the server cannot be reached or answers with an error.
bool DownloadToFile(const String& url, const String& file);

// Opens a program or a folder with the shell's "open" verb in a normal window.
bool ShellOpen(const String& target);

}  // namespace zi
