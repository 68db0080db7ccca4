// RunServices.h — what the install and uninstall run reaches through interfaces: the archive,
// the system integration, the pacing wait and the progress page.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "common/core/Text.h"
#include "common/core/TextError.h"

namespace zi {

// A failure the system reports that ends the run: a shell link that cannot be
// made, a registry value that cannot be written.
class SystemError : public TextError {
 public:
  using TextError::TextError;
};

struct ExtractProgress {
  String FileName;  // the entry's name inside the archive
  std::uint64_t ArchiveBytesTotal = 0;
  std::uint64_t ArchiveBytesDone = 0;
};

struct ListedEntry {
  String FileName;
  bool IsFolder = false;
};

class RunArchive {
 public:
  virtual ~RunArchive() = default;
  // Extracts every entry below destination, rebuilding its folders and replacing existing files,
  // except the entries that elsewhere maps (by their paths below destination, as the manifest
  // writes them) to another full path; none on success, else what failed. onProgress returns false
  // to stop: the entry it came from is left unfinished, and none after it is written.
  virtual std::optional<String> Extract(const String& destination, const std::map<String, String>& elsewhere,
                                        const std::function<bool(const ExtractProgress&)>& onProgress) = 0;
  // Lists every entry; false when the archive cannot be read.
  virtual bool List(const std::function<void(const ListedEntry&)>& onEntry) = 0;
};

// Shortcuts, program groups, file associations and the uninstall entry.
// Failures the system reports as errors arrive as SystemError; others pass silently.
// Removals get what the install wrote, so they can leave alone what others wrote since,
// and say whether they removed anything: false when all of it belongs to another now.
class SystemIntegration {
 public:
  virtual ~SystemIntegration() = default;
  virtual void CreateDesktopIcon(const String& target, const String& title) = 0;
  // Removes the icon while it still points to target.
  virtual bool RemoveDesktopIcon(const String& target, const String& title) = 0;
  virtual void CreateProgramGroup(const String& groupName) = 0;
  virtual void CreateGroupShortcut(const String& groupName, const String& target, const String& title) = 0;
  // Removes one shortcut of the group while it still points to target, then the group once it is empty.
  virtual bool RemoveGroupShortcut(const String& groupName, const String& target, const String& title) = 0;
  virtual void RegisterAssociation(const String& ext, const String& desc, const String& exeFile,
                                   const String& iconFile) = 0;
  // Removes the values that still hold what the registration wrote.
  virtual bool UnregisterAssociation(const String& ext, const String& desc, const String& exeFile,
                                     const String& iconFile) = 0;
  // Refuses (SystemError) an entry of the same name whose uninstaller, in another folder, is there.
  virtual void RegisterUninstall(const String& installPath) = 0;
  // Removes the entry while its uninstaller is the one in installPath.
  virtual bool UnregisterUninstall(const String& installPath) = 0;
  // The same for the entry of another key name: the one a replaced version wrote.
  virtual bool UnregisterUninstallEntry(const String& keyName, const String& installPath) = 0;
};

// The pacing wait and the run's clock. Pause(ms) makes ms div 2 + 1 passes of one
// millisecond each, timed on a monotonic clock, with the window's messages handled
// meanwhile; so a run paces for the same time whatever the system's timer resolution.
class Pacer {
 public:
  virtual ~Pacer() = default;
  virtual void Pause(int milliseconds) = 0;
  // A pause between two steps of a progress animation: drawing the step counts towards it.
  virtual void PauseStep(int milliseconds) { Pause(milliseconds); }
  // Handles the window's pending messages without waiting.
  virtual void KeepResponsive() = 0;
  // Milliseconds on a monotonic clock.
  virtual std::int64_t Now() = 0;
};

inline int PausePasses(int milliseconds) {
  const int n = milliseconds / 2;
  return n >= 0 ? n + 1 : 0;
}

// The progress page as the run drives it.
class RunView {
 public:
  virtual ~RunView() = default;
  virtual void Status(const String& text) = 0;
  virtual void Progress(int value) = 0;
  // From now on a cancel changes nothing: the run is cancelling, or past its last wait.
  virtual void Uncancellable() = 0;
  virtual void Finished(bool success) = 0;  // the complete or the failed page
};

}  // namespace zi
