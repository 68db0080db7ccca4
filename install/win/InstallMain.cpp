// InstallMain.cpp — the installer's program start: the start sequence, then the wizard window and its loop.
#include <windows.h>

#include "common/win/ComApartment.h"
#include "common/win/ModulePaths.h"
#include "common/win/WinFileSystem.h"
#include "common/win/WinPrompts.h"
#include "install/core/Bootstrap.h"
#include "install/core/InstallRecord.h"
#include "install/core/InstallScriptReader.h"
#include "install/core/RarSetupArchive.h"
#include "install/core/RunSetup.h"
#include "install/win/DriveSpace.h"
#include "install/win/WinPacer.h"
#include "install/win/WinStartServices.h"
#include "install/win/WinSystemIntegration.h"
#include "install/win/WizardWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using namespace zi;
  const ComApartment com;
  WinFileSystem files;
  WinPrompts prompts(nullptr, kInstallerTitle);
  WinStartServices start;
  Installer installer;
  switch (RunStartSequence(installer, files, prompts, start)) {
    case StartOutcome::Relocated:
      ExitProcess(0);
    case StartOutcome::Ended:
      return 0;
    case StartOutcome::ShowWindow:
      break;
  }
  InitialiseCommonControls();
  // The rich-text control for the licence, from the system folder only.
  LoadLibraryExW(L"Msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);

  const InstallerFolders& folders = installer.Folders;
  // The library is loaded by its full path in the Windows folder, never found through the search path.
  RarSetupArchive archive(folders.WindowsFolder + u"UnRar.dll", folders.WindowsFolder + kArchiveFileName);
  InstallerRecords records;
  ReadInstallScript(records, {folders.WindowsFolder, files, archive});
  WinPacer pacer;
  WinSystemIntegration system(folders.CommonDesktopFolder, records);

  WizardServices services{
      [&] { return InstallRecordPresent(files, folders.WindowsFolder, records.Application.UninstallKey); },
      [&](bool install, const String& location, RunView& view) {
        RunContext context{records,
                           installer.Flags,
                           folders.WindowsFolder,
                           start.ModulePath(),
                           location,
                           files,
                           archive,
                           system,
                           pacer,
                           view,
                           DefaultLogPath(TemporaryFolder(), records.Application.UninstallKey, install)};
        RunSetup(install, context);
        if (pacer.QuitRequested()) PostQuitMessage(0);
      },
      [&] {
        if (LeaveInstaller(installer, files, prompts, start)) PostQuitMessage(0);
      },
      &QueryDriveSpace, prompts};
  WizardWindow window(records, installer.Flags, services, {folders.WindowsFolder, folders.ProgramFilesFolder});
  if (!window.Create(instance)) return 1;
  prompts.SetOwner(window.Handle());
  ShowWindow(window.Handle(), SW_SHOWNORMAL);
  RunMessageLoop(window.Handle());
  return 0;
}
