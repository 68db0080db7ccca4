// Bootstrap.h — what a built installer does before its window exists, and its one way out.
#pragma once

#include <functional>
#include <optional>

#include "common/core/FileSystem.h"
#include "common/core/Prompts.h"
#include "common/core/project/BundleLayout.h"
#include "common/core/project/InstallScope.h"
#include "install/core/start/InstallSwitches.h"
#include "install/core/start/InstallerRecords.h"
#include "install/core/texts/InstallerTexts.h"

namespace zi {

inline constexpr char16_t kInstallerMutexName[] = u"Zoltas_Installer_V1_32";
inline constexpr char16_t kInstallerTitle[] = u"Zolta Installer";
inline constexpr char16_t kRelocatedName[] = u"Install.EXE";
// The folder of one run in the Windows folder, made afresh with the first free number after
// the prefix: the relocated copy and its unpacked bundle live there, so that no file another
// product keeps in the Windows folder is ever written over or removed.
inline constexpr char16_t kWorkFolderPrefix[] = u"Zolta Installer Run ";
inline constexpr int kMostWorkFolders = 1000;

inline String NeedsVistaMessage() { return Text(TextId::NeedsVista); }
inline String AlreadyRunningMessage() { return Text(TextId::AlreadyRunning); }
inline String DamagedInstallerMessage() { return Text(TextId::DamagedInstaller); }
inline String UnpackFailedMessage() { return Text(TextId::UnpackFailed); }
inline String RelocationFailed(const String& copy) { return Text(TextId::RelocationFailed, {copy}); }
inline String RelocatedCopyNotStarted(const String& copy) { return Text(TextId::RelocatedCopyNotStarted, {copy}); }
inline String ElevationRefusedMessage() { return Text(TextId::ElevationRefused); }
inline String LeaveQuestion() { return Text(TextId::LeaveQuestion); }

// A current user's install records and work folders, in the user's local application data. The
// start makes the folder for its work folder, and removes it with that when no record is left.
inline constexpr char16_t kUserRecordsFolder[] = u"Zolta Installer";

// Where an install of one scope keeps what it makes, each folder ending in a backslash.
struct ScopeFolders {
  String Records;    // the install record and its manifest
  String Programs;   // what install folders go below; no install takes it itself
  String Desktop;    // desktop icons
  String StartMenu;  // program groups
};

// The folders of the start, each ending in a backslash. WorkFolder, the run's own folder
// where the bundle is unpacked, is known only in the relocated copy.
struct InstallerFolders {
  String WindowsFolder, ExeFolder, WorkFolder;
  // For all users: the Windows folder, Program Files and the common desktop and Start menu; for
  // the current user: a folder of the user's local application data, its Programs folder and the
  // user's own desktop and Start menu.
  ScopeFolders AllUsers, CurrentUser;

  const ScopeFolders& For(InstallScope scope) const {
    return scope == InstallScope::CurrentUser ? CurrentUser : AllUsers;
  }
};

class StartServices {
 public:
  virtual ~StartServices() = default;
  virtual int WindowsMajorVersion() = 0;
  virtual InstallerFolders SpecialFolders() = 0;
  virtual String ModulePath() = 0;
  // Starts program with arguments, normal window, and waits for its end: its exit code, none when it cannot start.
  virtual std::optional<int> RunAndWait(const String& program, const String& arguments) = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Creates the named mutex, owning it; false when another process holds the name.
  virtual bool CreateInstallerMutex() = 0;
  virtual void CloseInstallerMutex() = 0;
  // Unpacks every entry of the ZIP archive that is the executable's own RT_RCDATA resource,
  // read in place from the executable's file, with its folders, overwriting; throws
  // FileError when the resource is missing or damaged or a file cannot be written.
  virtual void UnpackBundle(const String& resourceName, const String& folder) = 0;
  // One file of that bundle, read in place, of at most largest bytes; throws FileError as UnpackBundle.
  virtual std::string BundledFile(const String& resourceName, const String& entryName, std::uint64_t largest) = 0;
  // Whether the process runs with the administrator rights it may have (elevated).
  virtual bool IsElevated() = 0;
  // Starts program elevated, as the user consents, and waits for its end: its exit code; none when
  // the user refused or it cannot start.
  virtual std::optional<int> RunElevatedAndWait(const String& program, const String& arguments) = 0;
  // Whether the executable's file is the one its compile wrote (SelfCheck.h); it reads the whole bundle.
  virtual bool OwnFileIntact() = 0;
};

// How a relocated copy whose wizard offered the choice of scope ends when the user chose all users
// without administrator rights: it wrote nothing, and the first process starts the installer again
// elevated, for all users. Never the exit code of the first process.
inline constexpr int kChosenForAllUsers = 0x5A490001;

enum class StartOutcome { ShowWindow, Relocated, Ended };

struct Installer {
  InstallSwitches Switches;
  InstallerFolders Folders;
  RunFlags Flags;
  int RelocatedExit = 0;  // the relocated copy's exit code, which the first process ends with
  bool MutexOpen = false;
};

// Asks to leave unless LeaveWithoutPrompt, then removes the work files and
// closes the mutex; false when the user chose to stay.
bool LeaveInstaller(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start);

// The start sequence up to the window: version check, folders, the check of the executable's own file
// before anything is written (a damaged file ends it, 1603), relocation,
// single instance and the unpacked bundle. Started anywhere but a work folder, it
// reads the scope from the bundled script: for all users without administrator
// rights it starts itself again elevated, with the same switches, and ends with that
// process's exit code (Relocated). Otherwise it makes a new work folder in the
// scope's records folder (the Windows folder, or the user's), runs a copy there with
// the same switches, waits for it, then removes the copy, everything it unpacked and
// the folder: Relocated, with RelocatedExit the copy's exit code. Flags.Exit says how
// a start that Ended went.
StartOutcome RunStartSequence(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start);

}  // namespace zi
