// Bootstrap.cpp — the installer's start sequence and LeaveInstaller.
#include "install/core/start/Bootstrap.h"

#include <algorithm>

#include "common/core/FileError.h"
#include "common/core/FolderRules.h"
#include "common/core/TextCompare.h"
#include "common/core/project/InstallScript.h"
#include "install/core/run/InstallRecord.h"

namespace zi {
namespace {

// Removed on leaving; the library and Install.EXE stay until the first process removes them.
constexpr const char16_t* kLeftFiles[] = {kBundledScript, kBundledArchive, kBundledLogo, kBundledLicence};

StartOutcome Refuse(Installer& installer, Prompts& ask, const String& message, ExitCode exit) {
  installer.Flags.Exit = exit;
  ask.Show(MessageKind::Error, message);
  return StartOutcome::Ended;
}

bool IsDecimal(StringView text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Whether the program runs as a relocated copy: from a work folder of either scope's records folder.
bool InWorkFolder(const InstallerFolders& f) {
  for (const ScopeFolders* scope : {&f.AllUsers, &f.CurrentUser}) {
    const String prefix = scope->Records + kWorkFolderPrefix;
    if (!f.ExeFolder.starts_with(prefix) || !f.ExeFolder.ends_with(u'\\')) continue;
    if (IsDecimal(StringView(f.ExeFolder).substr(prefix.size(), f.ExeFolder.size() - prefix.size() - 1))) return true;
  }
  return false;
}

// The bundled script; none when it cannot be read, and the copy then reports the damaged bundle.
std::optional<InstallScript> BundledScript(StartServices& start) {
  constexpr std::uint64_t kLargestScript = std::uint64_t{1} << 20;
  try {
    return InstallScriptFromText(start.BundledFile(kBundleResourceName, kBundledScript, kLargestScript));
  } catch (const FileError&) {
    return std::nullopt;
  }
}

// Where a product whose scope the user chose is installed: the scope whose record names the folder
// the program runs from (an uninstaller), else the only scope with a record, else all users when both
// have one; none for neither.
std::optional<InstallScope> InstalledScope(const FileSystem& files, const InstallerFolders& f, const String& key) {
  const auto own = [&](const std::optional<InstalledProduct>& p) {
    return p && SameNameNoCase(p->Folder + u"\\", f.ExeFolder);
  };
  const std::optional<InstalledProduct> machine = FindInstalledProduct(files, f.AllUsers.Records, key);
  const std::optional<InstalledProduct> user = FindInstalledProduct(files, f.CurrentUser.Records, key);
  if (own(user) || (user && !machine)) return InstallScope::CurrentUser;
  if (machine) return InstallScope::AllUsers;
  return std::nullopt;
}

// The scope of the records folder the run relocates into, handed on to the process that runs it as a
// switch where the user may choose; none, with the start ended (87), for a scope switch the project does
// not allow. Where nothing settles a choice left to the user, the wizard offers it, from the current
// user's places, which need no administrator rights.
std::optional<InstallScope> SettleScope(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  const std::optional<InstallScript> script = BundledScript(start);
  if (!script) return InstallScope::AllUsers;
  const String& value = script->Options.InstallScope;
  std::optional<InstallScope>& requested = installer.Switches.Scope;
  if (ParseInstallScope(value) == InstallScope::Choose && !requested) {
    requested = InstalledScope(files, installer.Folders, script->Application.UninstallKey);
    const InstallSwitches& s = installer.Switches;
    if (!requested && s.Ui == UiLevel::Full && !s.Uninstall) return InstallScope::CurrentUser;
  }
  const std::optional<InstallScope> scope = ScopeToInstall(value, requested);
  if (!scope) {
    Refuse(installer, ask, FixedScopeMessage(ScopeToInstall(value, {}).value_or(InstallScope::AllUsers)),
           ExitCode::BadArguments);
  }
  return scope;
}

// A machine-wide install started without administrator rights: the same installer again, elevated.
StartOutcome Elevate(Installer& installer, Prompts& ask, StartServices& start) {
  const std::optional<int> exit = start.RunElevatedAndWait(start.ModulePath(), SwitchesCommandLine(installer.Switches));
  if (!exit) return Refuse(installer, ask, ElevationRefusedMessage(), ExitCode::UserCancelled);
  installer.RelocatedExit = *exit;
  return StartOutcome::Relocated;
}

// A folder that did not exist before: everything in it is this run's own.
std::optional<String> MakeWorkFolder(FileSystem& files, const String& windows) {
  for (int number = 1; number <= kMostWorkFolders; ++number) {
    const String folder = windows + kWorkFolderPrefix + DecimalText(number);
    if (files.CreateFolder(folder)) return folder + u"\\";
  }
  return std::nullopt;
}

void RemoveWorkFolder(FileSystem& files, const String& work) {
  files.RemoveFile(work + kRelocatedName);
  for (const char16_t* name : kBundledFiles) files.RemoveFile(work + name);
  files.RemoveEmptyFolder(work.substr(0, work.size() - 1));
}

// Work folders that an installer ended by force left behind; called while no installer runs,
// so none of them is in use. They are numbered from 1 on, the first free number taken.
void RemoveLeftWorkFolders(FileSystem& files, const String& windows) {
  for (int number = 1; number <= kMostWorkFolders; ++number) {
    const String folder = windows + kWorkFolderPrefix + DecimalText(number);
    if (!files.FolderExists(folder)) return;
    RemoveWorkFolder(files, folder + u"\\");
  }
}

// How the process ends when it runs a copy in a work folder; none when it is that copy.
std::optional<StartOutcome> Relocate(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  InstallerFolders& f = installer.Folders;
  if (InWorkFolder(f)) {
    f.WorkFolder = f.ExeFolder;
    return std::nullopt;
  }
  // Checked first, so that a second installer ends before it writes anything.
  const bool free = start.CreateInstallerMutex();
  start.CloseInstallerMutex();
  if (!free) return Refuse(installer, ask, AlreadyRunningMessage(), ExitCode::AnotherInstall);
  installer.Switches.Uninstall = installer.Switches.Uninstall || IsUninstallerPath(start.ModulePath());
  const std::optional<InstallScope> settled = SettleScope(installer, files, ask, start);
  if (!settled) return StartOutcome::Ended;
  const InstallScope scope = *settled;
  if (scope == InstallScope::AllUsers && !start.IsElevated()) return Elevate(installer, ask, start);
  // The current user's records folder is made when first needed, and goes with its last work folder.
  const String& base = f.For(scope).Records;
  const String baseFolder = base.substr(0, base.size() - 1);
  if (!files.FolderExists(baseFolder)) ForceFolder(baseFolder, files);
  RemoveLeftWorkFolders(files, base);
  const std::optional<String> work = MakeWorkFolder(files, base);
  if (!work) return Refuse(installer, ask, RelocationFailed(base), ExitCode::Fatal);
  const String relocated = *work + kRelocatedName;
  if (!files.CopyFileOver(start.ModulePath(), relocated)) {
    RemoveWorkFolder(files, *work);
    return Refuse(installer, ask, RelocationFailed(relocated), ExitCode::Fatal);
  }
  start.Sleep(10);
  const std::optional<int> exit = start.RunAndWait(relocated, SwitchesCommandLine(installer.Switches));
  RemoveWorkFolder(files, *work);
  if (scope == InstallScope::CurrentUser) files.RemoveEmptyFolder(baseFolder);
  if (!exit) return Refuse(installer, ask, RelocatedCopyNotStarted(relocated), ExitCode::Fatal);
  if (*exit == kChosenForAllUsers && !installer.Switches.Scope) {
    installer.Switches.Scope = InstallScope::AllUsers;
    return Relocate(installer, files, ask, start);
  }
  installer.RelocatedExit = *exit;
  return StartOutcome::Relocated;
}

// True when the start goes on.
bool ExtractSupportFiles(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  const String& work = installer.Folders.WorkFolder;
  // A work folder is made empty; this one may hold an earlier bundle's optional files.
  for (const char16_t* name : kBundledFiles) files.RemoveFile(work + name);
  try {
    start.UnpackBundle(kBundleResourceName, work);
    return true;
  } catch (const FileError&) {
    installer.Flags.Exit = ExitCode::Fatal;
    ask.Show(MessageKind::Error, UnpackFailedMessage());
    return !LeaveInstaller(installer, files, ask, start);
  }
}

}  // namespace

bool LeaveInstaller(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  if (!installer.Flags.LeaveWithoutPrompt && !ask.AskYesNo(LeaveQuestion())) return false;
  const String& work = installer.Folders.WorkFolder;
  if (!work.empty()) {
    for (const char16_t* name : kLeftFiles) files.RemoveFile(work + name);
  }
  if (installer.MutexOpen) start.CloseInstallerMutex();
  installer.MutexOpen = false;
  return true;
}

StartOutcome RunStartSequence(Installer& installer, FileSystem& files, Prompts& ask, StartServices& start) {
  if (start.WindowsMajorVersion() < 6) {
    installer.Flags.Exit = ExitCode::Fatal;
    ask.Show(MessageKind::Error, NeedsVistaMessage());
    installer.Flags.LeaveWithoutPrompt = true;
    LeaveInstaller(installer, files, ask, start);
    return StartOutcome::Ended;
  }
  installer.Folders = start.SpecialFolders();
  // The relocated copy runs from a copy of the file the first process checked.
  if (!InWorkFolder(installer.Folders) && !start.OwnFileIntact()) {
    return Refuse(installer, ask, DamagedInstallerMessage(), ExitCode::Fatal);
  }
  if (const auto relocated = Relocate(installer, files, ask, start)) return *relocated;
  installer.MutexOpen = true;
  if (!start.CreateInstallerMutex()) {
    installer.Flags.Exit = ExitCode::AnotherInstall;
    ask.Show(MessageKind::Error, AlreadyRunningMessage());
    return StartOutcome::Ended;
  }
  return ExtractSupportFiles(installer, files, ask, start) ? StartOutcome::ShowWindow : StartOutcome::Ended;
}

}  // namespace zi
