// InstallProcessBench.cpp — Install.EXE and Uninstall.EXE as whole processes (relocation, unpacking,
// extraction, the uninstall entry) on a 200 MB, 7,000-file archive: quietly, and through the
// wizard clicked to its last page, against a plain copy and a plain delete of the same files in
// the same run.
//
// Not a test: it prints figures and never fails on time. Peak memory is the largest peak
// working set of any Install.EXE process seen while an install runs.
#include <windows.h>
#include <psapi.h>
#include <shlobj.h>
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
#include "tests/support/BuilderInstallation.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RarWriter.h"
#include "tests/support/WinTestSupport.h"
#include "tests/support/WindowDriver.h"

namespace zi {
namespace {

using bench::Clock;
// 70 x 100 files of 28,600 bytes give 200,200,000 bytes. The whole payload is held in memory while
// the archive is built, so raising any of these three numbers also raises the benchmark's own
// memory use.
constexpr int kFolders = 70;
constexpr int kFilesPerFolder = 100;
constexpr std::size_t kFileSize = 28'600;
constexpr int kRounds = 3;

// The path is relative, with backslashes: PayloadName(3, 7) gives Folder3\File7.bin. The payload,
// the plain copy and its delete build their paths from it, and the archive entries take the same
// names with the slashes turned, so all of them describe one tree.
String PayloadName(int folder, int file) {
  return u"Folder" + DecimalText(folder) + u"\\File" + DecimalText(file) + u".bin";
}

// The stream is a temporary destroyed at the end of the statement, before the caller goes on to
// use the file. The length passes as a signed 32-bit number, so bytes must stay below 2 GiB; the
// archive of about 200 MB does.
void Write(const String& file, const std::string& bytes) {
  FileStream(file, OpenMode::Create).Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// The largest peak working set of any running process named name, sampled until stopped.
class PeakMemoryWatch {
 public:
  // Sampling begins here, on a thread that works on this object's members. Only the pointer to the
  // name is kept, so the text must outlive the watch, as the literals passed by main do.
  explicit PeakMemoryWatch(const wchar_t* name) : name_(name), thread_([this] { Watch(); }) {}
  ~PeakMemoryWatch() { Stop(); }
  // May be called more than once: after the first join the thread is no longer joinable, and the
  // same peak is returned. The destructor relies on that after an explicit call. The peak is read
  // only after the join, so it needs no lock, while the flag, shared with the running thread, is
  // atomic.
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
      // Process32FirstW fails unless the caller has set the structure's size.
      entry.dwSize = sizeof(entry);
      for (bool more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (lstrcmpiW(entry.szExeFile, name_) != 0) continue;
        const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        PROCESS_MEMORY_COUNTERS counters{};
        // A process can end between the snapshot and this call, or refuse to be opened; it is then
        // skipped for this pass and the peak found so far stands.
        if (process && GetProcessMemoryInfo(process.get(), &counters, sizeof(counters))) {
          // Windows keeps this value as a high-water mark over the process's life, so a spike
          // between two samples still counts if the process is alive at the next one. Processes
          // are compared, not added: peaks of 30 and 50 MiB give 50.
          peak_ = std::max(peak_, static_cast<std::size_t>(counters.PeakWorkingSetSize));
        }
      }
      Sleep(5);
    }
  }

  const wchar_t* name_;
  std::atomic<bool> stop_ = false;
  std::size_t peak_ = 0;
  // Must stay the last member: members are initialised in the order declared, and the thread
  // starts at once with a loop that reads name_ and stop_ and writes peak_.
  std::thread thread_;
};

// The wizard's pacing as its pauses add up: passes of one millisecond each (see PausePasses).
constexpr double kInstallPacing = 4.463;
// Used only in the printed target: with a best plain delete of 1.50 s, the target is 7.469 + 2 x
// 1.50 = 10.47 s.
constexpr double kUninstallPacing = 7.469;

// The wizard's first page, Install Software (no licence), and Close on its last page; the exit code,
// and the seconds until the first page showed.
DWORD InstallThroughTheWizard(const String& setup, double& toFirstPage) {
  const auto start = Clock::now();
  test::StartedProcess first(setup, u"");
  // The installing and uninstalling wizards share this window class, so the title tells them
  // apart.
  const HWND wizard =
      test::FindTopLevel(L"TInstallerForm", [](const String& c) { return c == u"Bench App Installation"; });
  if (!wizard || !test::WaitForText(wizard, u"Welcome")) return 1;
  toFirstPage = bench::SecondsSince(start);
  // Each step runs only if the one before succeeded. A step that fails returns 1, which Best keeps
  // as the exit code, so the benchmark itself ends with 1.
  if (!test::Click(wizard, u"Install Software") || !test::WaitForText(wizard, u"Install Complete") ||
      !test::Click(wizard, u"Close")) {
    return 1;
  }
  return first.Wait(600'000);
}

// The uninstall question answered Yes, and Close on the last page; the exit code, and the seconds
// until the question showed and from the answer until the last page showed.
DWORD UninstallThroughTheWizard(const String& uninstaller, double& toQuestion, double& fromAnswer) {
  const auto start = Clock::now();
  test::StartedProcess first(uninstaller, u"");
  // The box is first only looked for, so that the time until it shows is taken before anything
  // answers it.
  if (!test::FindTopLevel(L"#32770", [](const String& c) { return c == u"Zolta Installer"; })) return 1;
  toQuestion = bench::SecondsSince(start);
  test::AnswerBox(L"Zolta Installer", u"is currently installed", IDYES);
  // Restarting the clock here keeps the time spent finding and answering the box out of
  // fromAnswer; it still counts in the total that main measures around the whole call.
  const auto answered = Clock::now();
  const HWND wizard =
      test::FindTopLevel(L"TInstallerForm", [](const String& c) { return c == u"Bench App Uninstallation"; });
  if (!wizard || !test::WaitForText(wizard, u"Uninstall Complete")) return 1;
  fromAnswer = bench::SecondsSince(answered);
  if (!test::Click(wizard, u"Close")) return 1;
  return first.Wait(600'000);
}

// The fastest time and the highest exit code are kept independently, so they may come from
// different rounds. Rounds of 5 s with code 0, 4 s with code 1 and 6 s with code 0 leave 4 s and
// code 1: one failure is never hidden by a later success. Steps without an exit code pass 0.
struct Best {
  double seconds = 1e9;
  DWORD exit = 0;
  void Take(double s, DWORD code) {
    seconds = std::min(seconds, s);
    exit = std::max(exit, code);
  }
};

}  // namespace
}  // namespace zi

int main() {
  using namespace zi;
  test::WinTempFolder temp;
  const String builder = temp.Path() + u"Builder\\";
  if (test::InstallBuilder(builder)) return std::puts("cannot install the builder from dist"), 1;

  std::vector<test::Rar5File> entries;
  CreateDirectoryW(W(temp.Path() + u"payload"), nullptr);
  for (int folder = 0; folder < kFolders; ++folder) {
    CreateDirectoryW(W(temp.Path() + u"payload\\Folder" + DecimalText(folder)), nullptr);
    for (int file = 0; file < kFilesPerFolder; ++file) {
      const String name = PayloadName(folder, file);
      // Each file gets its own seed, folder 3 and file 7 using 307, so no two files share a seed
      // and every run of the benchmark builds the same payload.
      std::string bytes = bench::RandomBytes(kFileSize, static_cast<unsigned>(folder * kFilesPerFolder + file));
      Write(temp.Path() + u"payload\\" + name, bytes);
      std::string entryName = ToUtf8(name);
      // RAR 5 archives separate folders in entry names with forward slashes, so Folder0\File0.bin
      // is stored as Folder0/File0.bin.
      std::replace(entryName.begin(), entryName.end(), '\\', '/');
      // The bytes are moved away here, so writing the payload file has to come first.
      entries.emplace_back(entryName, std::move(bytes));
    }
  }
  Write(temp.Path() + u"App.rar", test::Rar5Archive(test::Rar5Volume(std::move(entries))));
  entries.clear();

  InstallerProject project;
  ResetProject(project);
  // Filled by position: the values must follow the order of the structure's fields. The reset
  // comes before, so that it cannot undo what is set here.
  project.Application = {u"Bench App", u"Bench App", u"BenchApp.key", temp.Path() + u"App.rar", u"", u"", u""};
  project.PublishDetails[KeyNameRow] = u"BenchApp";
  project.PublishDetails[DisplayNameRow] = u"Bench App";
  project.PublishDetails[DisplayIconRow] = u"Folder0\\File0.bin";
  WriteProjectFile(project, temp.Path() + u"App.QVProj");
  const String exe = builder + u"Builder.exe";
  // The command line repeats the program's path as its first argument, and each path is quoted
  // because the temporary folder's path may hold spaces.
  const test::ProcessOutput compiled = test::RunCaptured(
      exe, u"\"" + exe + u"\" /compile \"" + temp.Path() + u"App.QVProj\" \"" + temp.Path() + u"Out\"");
  if (compiled.ExitCode != 0) return std::printf("compile failed: %s\n", compiled.Err.c_str()), 1;
  const String setup = temp.Path() + u"Out\\Install.EXE";

  Best copy, quiet, wizard, firstPage, remove, quietRemove, wizardRemove, beforeQuestion, afterAnswer;
  std::size_t peak = 0;
  // Expects a folder ending in a backslash, since names are appended directly. Making the 71
  // folders is part of the timed work, as the copy has to build the whole tree.
  const auto copyPayload = [&](const String& copyFolder) {
    CreateDirectoryW(W(copyFolder), nullptr);
    for (int folder = 0; folder < kFolders; ++folder) {
      CreateDirectoryW(W(copyFolder + u"Folder" + DecimalText(folder)), nullptr);
      for (int file = 0; file < kFilesPerFolder; ++file) {
        const String name = PayloadName(folder, file);
        CopyFileW(W(temp.Path() + u"payload\\" + name), W(copyFolder + name), FALSE);
      }
    }
  };
  // RemoveDirectoryW removes only empty folders, so files go first, then their folder, and the
  // root last.
  const auto deletePayload = [&](const String& copyFolder) {
    for (int folder = 0; folder < kFolders; ++folder) {
      for (int file = 0; file < kFilesPerFolder; ++file) DeleteFileW(W(copyFolder + PayloadName(folder, file)));
      RemoveDirectoryW(W(copyFolder + u"Folder" + DecimalText(folder)));
    }
    RemoveDirectoryW(W(copyFolder));
  };
  wchar_t programFiles[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, programFiles, CSIDL_PROGRAM_FILES, FALSE);
  // The wizard run passes no /dir, so its uninstaller is looked for here, in the default place.
  const String defaultFolder = FromW(programFiles) + u"\\Bench App";
  // The quiet install is uninstalled before the wizard installs the same project, and the wizard's
  // own is uninstalled before the next round.
  for (int round = 0; round < kRounds; ++round) {
    const String copyFolder = temp.Path() + u"copy" + DecimalText(round) + u"\\";
    auto start = Clock::now();
    copyPayload(copyFolder);
    copy.Take(bench::SecondsSince(start), 0);

    // No closing backslash: in the quoted /dir argument below it would stand before the quote and
    // escape it under the usual Windows argument rules.
    const String installed = temp.Path() + u"installed" + DecimalText(round);
    {
      PeakMemoryWatch watch(L"Install.EXE");
      start = Clock::now();
      const DWORD exit = test::StartedProcess(setup, u"/quiet \"/dir=" + installed + u"\"").Wait(600'000);
      quiet.Take(bench::SecondsSince(start), exit);
      // The watch is stopped after the time is taken, so waiting for its thread, which may be
      // asleep for 5 ms, is not charged to the install.
      peak = std::max(peak, watch.Stop());
    }
    start = Clock::now();
    deletePayload(copyFolder);
    remove.Take(bench::SecondsSince(start), 0);
    start = Clock::now();
    const DWORD quietRemoved = test::StartedProcess(installed + u"\\Uninstall.EXE", u"/quiet").Wait(600'000);
    quietRemove.Take(bench::SecondsSince(start), quietRemoved);

    {
      PeakMemoryWatch watch(L"Install.EXE");
      start = Clock::now();
      double toFirstPage = 0;
      const DWORD exit = InstallThroughTheWizard(setup, toFirstPage);
      wizard.Take(bench::SecondsSince(start), exit);
      firstPage.Take(toFirstPage, 0);
      peak = std::max(peak, watch.Stop());
    }
    start = Clock::now();
    double toQuestion = 0, fromAnswer = 0;
    const DWORD wizardRemoved = UninstallThroughTheWizard(defaultFolder + u"\\Uninstall.EXE", toQuestion, fromAnswer);
    wizardRemove.Take(bench::SecondsSince(start), wizardRemoved);
    beforeQuestion.Take(toQuestion, 0);
    afterAnswer.Take(fromAnswer, 0);
  }

  // 7,000 files x 28,600 bytes / 1e6 is 200.2, printed as 200.
  const double megabytes = kFolders * kFilesPerFolder * static_cast<double>(kFileSize) / 1e6;
  std::printf("payload: %d files, %.0f MB, in a stored RAR archive; best of %d rounds\n", kFolders * kFilesPerFolder,
              megabytes, kRounds);
  std::printf("plain copy of the files:                %6.2f s\n", copy.seconds);
  std::printf("Install.EXE /quiet /dir=...:            %6.2f s  ratio %.2f (exit code %lu)\n", quiet.seconds,
              quiet.seconds / copy.seconds, quiet.exit);
  std::printf("Install.EXE through the wizard:         %6.2f s  target %.2f: pacing %.2f + 2 x copy (exit code %lu)\n",
              wizard.seconds, kInstallPacing + 2 * copy.seconds, kInstallPacing, wizard.exit);
  std::printf("  of which until the first page showed: %6.2f s\n", firstPage.seconds);
  std::printf("peak working set of Install.EXE:        %6.1f MiB\n", static_cast<double>(peak) / 1048576.0);
  std::printf("plain delete of the copied files:       %6.2f s\n", remove.seconds);
  std::printf("Uninstall.EXE /quiet:                   %6.2f s  ratio %.2f (exit code %lu)\n", quietRemove.seconds,
              quietRemove.seconds / remove.seconds, quietRemove.exit);
  std::printf(
      "Uninstall.EXE through the wizard:       %6.2f s  target %.2f: pacing %.2f + 2 x delete (exit code %lu)\n",
      wizardRemove.seconds, kUninstallPacing + 2 * remove.seconds, kUninstallPacing, wizardRemove.exit);
  std::printf("  of which until the question showed:     %6.2f s\n", beforeQuestion.seconds);
  std::printf("  of which from the answer to the last page: %6.2f s\n", afterAnswer.seconds);
  // The plain copy and delete have no say here; the four kinds of process run must each have
  // returned 0 in every round, because Best holds the highest code.
  return quiet.exit == 0 && wizard.exit == 0 && quietRemove.exit == 0 && wizardRemove.exit == 0 ? 0 : 1;
}
