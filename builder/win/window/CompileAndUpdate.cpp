// CompileAndUpdate.cpp — CompileProject and CheckForUpdates over the builder's Windows services.
#include "builder/win/window/CompileAndUpdate.h"

#include <thread>

#include "builder/core/CompileProject.h"
#include "builder/core/UpdateCheck.h"
#include "builder/core/pe/PeExecutableResources.h"
#include "builder/win/WinUpdateServices.h"
#include "common/win/ComApartment.h"
#include "common/win/ModulePaths.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

// Where the start-up check's download waits for the window; not the builder's own temp.txt, which a
// Check For Updates command may be using at the same time.
String QuietCopy() { return TemporaryFolder() + u"ZoltaBuilderUpdate.txt"; }

}  // namespace

void CompileAndUpdate::Compile(const InstallerProject& project, const ProjectReport& report) {
  PeExecutableResources resources;
  CompileContext context{ExeFolder(),
                         files_,
                         resources,
                         ask_,
                         [](const String& folder) { ShellOpen(folder); },
                         [](int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); },
                         nullptr};
  CompileProject(project, report, context);
}

UpdateContext CompileAndUpdate::ContextFor(HWND window, const String& host) {
  return {ExeFolder(), host, files_, ask_, &DownloadToFile, [this, window] {
            UpdaterContext updater{ExeFolder(),     files_,     ask_,
                                   askSaveChanges_, &ShellOpen, [window] { DestroyWindow(window); }};
            StartUpdater(updater);
          }};
}

void CompileAndUpdate::CheckNow(HWND window) {
  UpdateContext context = ContextFor(window, ReadUpdateHost(ExeFolder()));
  CheckForUpdates(false, context);
}

void CompileAndUpdate::StartQuietCheck(HWND window) {
  const String host = ReadUpdateHost(ExeFolder());
  if (host.empty()) return;
  // Detached: an unreachable server may hold the download for a long time, and quitting must not wait for it.
  std::thread([window, url = UpdateInfoUrl(host), copy = QuietCopy()] {
    const bool downloaded = [&] {
      const ComApartment com;
      return DownloadToFile(url, copy);
    }();
    PostMessageW(window, kQuietCheckDone, downloaded ? 1 : 0, 0);
  }).detach();
}

// The download is done: what is left is the check's answer, from the copy the thread fetched.
void CompileAndUpdate::QuietCheckDone(HWND window, bool downloaded) {
  const String copy = QuietCopy();
  const std::optional<String> latest = downloaded ? LatestVersionIn(files_, copy) : std::nullopt;
  files_.RemoveFile(copy);
  UpdateContext context = ContextFor(window, {});
  ActOnLatestVersion(latest, true, context);
}

}  // namespace zi
