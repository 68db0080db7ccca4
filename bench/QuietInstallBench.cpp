// QuietInstallBench.cpp — a quiet install of a 200 MB, 2,000-file archive as a whole process
// (relocation, unpacking, extraction, the uninstall entry), and its quiet uninstall, against a
// plain copy and a plain delete of the same files in the same run.
//
// Not a test: it prints figures and never fails on time. Peak memory is the largest peak
// working set of any Install.EXE process seen while the install runs.
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "bench/BenchSupport.h"
#include "builder/core/InstallerProject.h"
#include "builder/core/ProjectFile.h"
#include "common/core/FileStream.h"
#include "common/win/KernelHandle.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RarWriter.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

using bench::Clock;
// 20 x 100 files of 100,000 bytes make exactly 200,000,000 bytes. The seeds, the expected tree and
// the printed totals all derive from these constants.
constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;
constexpr std::size_t kFileSize = 100'000;
constexpr int kRounds = 3;

// For folder 2 and file 15 this is Folder2\File15.bin, relative to whichever root the caller puts
// in front. Root paths joined to it must therefore end in a backslash.
String PayloadName(int folder, int file) {
  return u"Folder" + DecimalText(folder) + u"\\File" + DecimalText(file) + u".bin";
}

// The temporary stream ends with the statement, so the file is finished with before the next step
// reads it. The size is narrowed to a signed 32-bit number, which the 200 MB archive fits.
void Write(const String& file, const std::string& bytes) {
  FileStream(file, OpenMode::Create).Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// Lays out the builder with the runtime files it needs beside it, and returns false as soon as one
// cannot be copied. The folder must end in a backslash.
bool InstallBuilder(const String& folder) {
  const String dist = test::HostPathToWindows(DIST_DIR_HOST) + u"\\";
  // Parents come before children, because CreateDirectoryW makes one level at a time. Its result
  // is not looked at: a folder that could not be made shows up below as a failed copy.
  for (const String& f : {folder, folder + u"1032", folder + u"1032\\Software", folder + u"1032\\Libs"}) {
    CreateDirectoryW(W(f), nullptr);
  }
  for (const char16_t* file : {u"Builder.exe", u"1032\\Software\\Installer.EXE", u"1032\\Libs\\UnRar.dll"}) {
    if (!CopyFileW(W(dist + file), W(folder + file), FALSE)) return false;
  }
  return true;
}

// The largest peak working set of any running process named name, sampled until stopped.
class PeakMemoryWatch {
 public:
  // The thread runs from construction on, so the watch is built before the process it is to
  // observe is started.
  explicit PeakMemoryWatch(const wchar_t* name) : name_(name), thread_([this] { Watch(); }) {}
  ~PeakMemoryWatch() { Stop(); }
  // Setting the flag ends the loop after its current pass, and the join makes the final peak
  // visible to the caller. The joinable test lets the destructor call this again after main has.
  std::size_t Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return peak_;
  }

 private:
  void Watch() {
    while (!stop_) {
      const KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
      PROCESSENTRY32W entry{};
      entry.dwSize = sizeof(entry);
      // A new snapshot is needed on each pass, since one lists only the processes that existed
      // when it was taken; this is how an Install.EXE started later, by another process, is found
      // too.
      for (bool more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (lstrcmpiW(entry.szExeFile, name_) != 0) continue;
        const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        PROCESS_MEMORY_COUNTERS counters{};
        // Opening fails for a process that has ended since the snapshot, and it is then passed
        // over.
        if (process && GetProcessMemoryInfo(process.get(), &counters, sizeof(counters))) {
          // The figure is the process's own highest value so far, so samples need not hit the
          // moment of the peak. A process that starts and ends within one pause can go unseen.
          peak_ = std::max(peak_, static_cast<std::size_t>(counters.PeakWorkingSetSize));
        }
      }
      Sleep(5);
    }
  }

  const wchar_t* name_;
  std::atomic<bool> stop_ = false;
  std::size_t peak_ = 0;
  // Kept last so that the flag and the peak are initialised before the thread that uses them
  // starts.
  std::thread thread_;
};

}  // namespace
}  // namespace zi

int main() {
  using namespace zi;
  test::WinTempFolder temp;
  const String builder = temp.Path() + u"Builder\\";
  // The comma prints the message and then yields 1 as the exit code.
  if (!InstallBuilder(builder)) return std::puts("cannot install the builder from dist"), 1;

  std::vector<test::Rar5File> entries;
  CreateDirectoryW(W(temp.Path() + u"payload"), nullptr);
  for (int folder = 0; folder < kFolders; ++folder) {
    CreateDirectoryW(W(temp.Path() + u"payload\\Folder" + DecimalText(folder)), nullptr);
    for (int file = 0; file < kFilesPerFolder; ++file) {
      const String name = PayloadName(folder, file);
      // Seeds run from 0 to 1,999, one for each file: folder 2 and file 15 use 215. The contents
      // are thus repeatable from run to run.
      std::string bytes = bench::RandomBytes(kFileSize, static_cast<unsigned>(folder * kFilesPerFolder + file));
      Write(temp.Path() + u"payload\\" + name, bytes);
      std::string entryName = ToUtf8(name);
      // Only the archive's copy of the name is changed to forward slashes, the separator RAR 5
      // uses; the files on disk keep the backslash form.
      std::replace(entryName.begin(), entryName.end(), '\\', '/');
      entries.emplace_back(entryName, std::move(bytes));
    }
  }
  Write(temp.Path() + u"App.rar", test::Rar5Archive(test::Rar5Volume(std::move(entries))));
  // The vector was moved from above, which leaves its contents unspecified; clearing makes it
  // empty for certain.
  entries.clear();

  InstallerProject project;
  ResetProject(project);
  project.Application = {u"Bench App", u"Bench App", u"BenchApp.key", temp.Path() + u"App.rar", u"", u"", u""};
  project.PublishDetails[KeyNameRow] = u"BenchApp";
  project.PublishDetails[DisplayNameRow] = u"Bench App";
  // Names a file from the payload itself, in the relative form PayloadName gives.
  project.PublishDetails[DisplayIconRow] = u"Folder0\\File0.bin";
  WriteProjectFile(project, temp.Path() + u"App.QVProj");
  const String exe = builder + u"Builder.exe";
  // Builder.exe runs as a separate process and writes Install.EXE into the Out folder. The compile
  // happens once, outside the timed rounds.
  const test::ProcessOutput compiled = test::RunCaptured(
      exe, u"\"" + exe + u"\" /compile \"" + temp.Path() + u"App.QVProj\" \"" + temp.Path() + u"Out\"");
  if (compiled.ExitCode != 0) return std::printf("compile failed: %s\n", compiled.Err.c_str()), 1;
  const String setup = temp.Path() + u"Out\\Install.EXE";

  // The starting value is larger than any real time, so the first round always replaces it.
  double copy = 1e9, install = 1e9, remove = 1e9, uninstall = 1e9;
  std::size_t peak = 0;
  DWORD installExit = 0, uninstallExit = 0;
  for (int round = 0; round < kRounds; ++round) {
    const String copyFolder = temp.Path() + u"copy" + DecimalText(round) + u"\\";
    auto start = Clock::now();
    CreateDirectoryW(W(copyFolder), nullptr);
    for (int folder = 0; folder < kFolders; ++folder) {
      CreateDirectoryW(W(copyFolder + u"Folder" + DecimalText(folder)), nullptr);
      for (int file = 0; file < kFilesPerFolder; ++file) {
        const String name = PayloadName(folder, file);
        CopyFileW(W(temp.Path() + u"payload\\" + name), W(copyFolder + name), FALSE);
      }
    }
    copy = std::min(copy, bench::SecondsSince(start));

    // Each round installs into a new folder, so no round overwrites the files of an earlier one.
    const String installed = temp.Path() + u"installed" + DecimalText(round);
    {
      PeakMemoryWatch watch(L"Install.EXE");
      start = Clock::now();
      installExit = test::StartedProcess(setup, u"/quiet \"/dir=" + installed + u"\"").Wait(600'000);
      install = std::min(install, bench::SecondsSince(start));
      // Comes after the install time is taken, so ending the watch adds nothing to it. The maximum
      // runs over all rounds.
      peak = std::max(peak, watch.Stop());
    }

    // The delete is timed on this round's plain copy, not on the installed files, which the
    // uninstaller still needs. Files go before their folder because RemoveDirectoryW refuses one
    // that is not empty.
    start = Clock::now();
    for (int folder = 0; folder < kFolders; ++folder) {
      for (int file = 0; file < kFilesPerFolder; ++file) DeleteFileW(W(copyFolder + PayloadName(folder, file)));
      RemoveDirectoryW(W(copyFolder + u"Folder" + DecimalText(folder)));
    }
    RemoveDirectoryW(W(copyFolder));
    remove = std::min(remove, bench::SecondsSince(start));

    start = Clock::now();
    uninstallExit = test::StartedProcess(installed + u"\\Uninstall.EXE", u"/quiet").Wait(600'000);
    uninstall = std::min(uninstall, bench::SecondsSince(start));
  }

  const double megabytes = kFolders * kFilesPerFolder * static_cast<double>(kFileSize) / 1e6;
  std::printf("payload: %d files, %.0f MB, in a stored RAR archive\n", kFolders * kFilesPerFolder, megabytes);
  std::printf("plain copy of the files, best of %d: %.2f s\n", kRounds, copy);
  std::printf("Install.EXE /quiet /dir=..., whole process, best of %d: %.2f s (exit code %lu)\n", kRounds, install,
              installExit);
  std::printf("ratio quiet install / copy: %.2f\n", install / copy);
  std::printf("peak working set of Install.EXE: %.1f MiB\n", static_cast<double>(peak) / 1048576.0);
  std::printf("plain delete of the copied files, best of %d: %.2f s\n", kRounds, remove);
  std::printf("Uninstall.EXE /quiet, whole process, best of %d: %.2f s (exit code %lu)\n", kRounds, uninstall,
              uninstallExit);
  // Uninstalling is compared with the delete, not with the copy: 3.00 s against 1.50 s prints
  // 2.00.
  std::printf("ratio quiet uninstall / delete: %.2f\n", uninstall / remove);
  return installExit == 0 && uninstallExit == 0 ? 0 : 1;
}
