// Bootstrap.cpp — the installer's start sequence and LeaveInstaller.
#include "install/core/Bootstrap.h"

#include "common/core/FileError.h"

namespace zi {
namespace {

// Removed before unpacking, so an optional file an earlier bundle left cannot be taken for this one's.
constexpr const char16_t* kUnpackedFiles[] = {u"UnRar.dll", u"InstallScript.txt", u"Files.RAR", u"Logo.BMP",
                                              u"Eula.RTF",  u"Installer.EXE"};
// Removed on leaving; the library and Install.EXE stay until the first process removes them.
constexpr const char16_t* kLeftFiles[] = {u"InstallScript.txt", u"Files.RAR", u"Logo.BMP", u"Eula.RTF"};

StartOutcome Refuse(Installer& installer, Prompts& ask, const String& message, ExitCode exit) {
  installer.Flags.Exit = exit;
  ask.Show(MessageKind::Error, message);
  return StartOutcome::Ended;
}

void RemoveRelocationFiles(const Installer& installer, FileSystem& files, StartServices& start) {
  if (!start.CreateInstallerMutex()) return;  // another installer runs from these files now
  const String& windows = installer.Folders.WindowsFolder;
  // The install record and manifest are the uninstall's and stay.
  files.RemoveFile(windows + kRelocatedName);
  for (const char16_t* name : kUnpackedFiles) files.RemoveFile(windows + name);
  start.CloseInstallerMutex();
}

// How the process ends when it runs a copy in the Windows folder; none when it is that copy.
std::optional<StartOutcome> Relocate(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  const InstallerFolders& f = installer.Folders;
  if (f.ExeFolder == f.WindowsFolder) return std::nullopt;
  // Checked before the copy, which would otherwise replace the running installer's program.
  const bool free = start.CreateInstallerMutex();
  start.CloseInstallerMutex();
  if (!free) return Refuse(installer, ask, kAlreadyRunning, ExitCode::AnotherInstall);
  const String relocated = f.WindowsFolder + kRelocatedName;
  if (!files.CopyFileOver(start.ModulePath(), relocated)) {
    return Refuse(installer, ask, RelocationFailed(relocated), ExitCode::Fatal);
  }
  start.Sleep(10);
  installer.Switches.Uninstall = installer.Switches.Uninstall || IsUninstallerPath(start.ModulePath());
  const std::optional<int> exit = start.RunAndWait(relocated, SwitchesCommandLine(installer.Switches));
  if (!exit) return Refuse(installer, ask, RelocatedCopyNotStarted(relocated), ExitCode::Fatal);
  installer.RelocatedExit = *exit;
  RemoveRelocationFiles(installer, files, start);
  return StartOutcome::Relocated;
}

// True when the start goes on.
bool ExtractSupportFiles(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  const String& windows = installer.Folders.WindowsFolder;
  for (const char16_t* name : kUnpackedFiles) files.RemoveFile(windows + name);
  try {
    start.UnpackBundle(kBundleResourceName, windows);
    return true;
  } catch (const FileError&) {
    installer.Flags.Exit = ExitCode::Fatal;
    ask.Show(MessageKind::Error, kUnpackFailed);
    return !LeaveInstaller(installer, files, ask, start);
  }
}

}  // namespace

bool LeaveInstaller(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  if (!installer.Flags.LeaveWithoutPrompt && !ask.AskYesNo(kLeaveQuestion)) return false;
  if (installer.FoldersKnown) {
    for (const char16_t* name : kLeftFiles) files.RemoveFile(installer.Folders.WindowsFolder + name);
  }
  if (installer.MutexOpen) start.CloseInstallerMutex();
  installer.MutexOpen = false;
  return true;
}

StartOutcome RunStartSequence(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  if (start.WindowsMajorVersion() < 6) {
    installer.Flags.Exit = ExitCode::Fatal;
    ask.Show(MessageKind::Error, kNeedsVista);
    installer.Flags.LeaveWithoutPrompt = true;
    LeaveInstaller(installer, files, ask, start);
    return StartOutcome::Ended;
  }
  installer.Folders = start.SpecialFolders();
  installer.FoldersKnown = true;
  if (const auto relocated = Relocate(installer, files, ask, start)) return *relocated;
  installer.MutexOpen = true;
  if (!start.CreateInstallerMutex()) {
    installer.Flags.Exit = ExitCode::AnotherInstall;
    ask.Show(MessageKind::Error, kAlreadyRunning);
    return StartOutcome::Ended;
  }
  return ExtractSupportFiles(installer, files, ask, start) ? StartOutcome::ShowWindow : StartOutcome::Ended;
}

}  // namespace zi
