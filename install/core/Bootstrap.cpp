// Bootstrap.cpp — the installer's start sequence and LeaveInstaller.
#include "install/core/Bootstrap.h"

#include "common/core/FileError.h"

namespace zi {
namespace {

// Removed before unpacking, so an optional file an earlier bundle left cannot be taken for this one's.
constexpr const char16_t* kUnpackedFiles[] = {u"UnRar.dll", u"InstallScript.txt", u"Files.RAR", u"Logo.BMP",
                                              u"Eula.RTF"};
// Removed on leaving; the library, the bundle and Install.EXE stay.
constexpr const char16_t* kLeftFiles[] = {u"InstallScript.txt", u"Files.RAR", u"Logo.BMP", u"Eula.RTF"};

bool Relocate(Installer& installer, FileSystem& files, StartServices& start) {
  const InstallerFolders& f = installer.Folders;
  if (f.ExeFolder == f.WindowsFolder) return false;
  const String relocated = f.WindowsFolder + kRelocatedName;
  files.CopyFileOver(start.ModulePath(), relocated);
  start.Sleep(10);
  start.StartProgram(relocated);
  return true;
}

// True when the start goes on.
bool ExtractSupportFiles(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  const String& windows = installer.Folders.WindowsFolder;
  for (const char16_t* name : kUnpackedFiles) files.RemoveFile(windows + name);
  const String bundle = windows + kBundleFileName;
  try {
    if (!start.SaveResourceToFile(kBundleResourceName, bundle)) throw FileError(u"The bundle cannot be saved.");
    start.Unzip(bundle, windows);
    return true;
  } catch (const FileError&) {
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
    ask.Show(MessageKind::Error, kNeedsVista);
    installer.Flags.LeaveWithoutPrompt = true;
    LeaveInstaller(installer, files, ask, start);
    return StartOutcome::Ended;
  }
  installer.Folders = start.SpecialFolders();
  installer.FoldersKnown = true;
  if (Relocate(installer, files, start)) return StartOutcome::Relocated;
  installer.MutexOpen = true;
  if (!start.CreateInstallerMutex()) {
    ask.Show(MessageKind::Error, kAlreadyRunning);
    return StartOutcome::Ended;
  }
  return ExtractSupportFiles(installer, files, ask, start) ? StartOutcome::ShowWindow : StartOutcome::Ended;
}

}  // namespace zi
