// CompileBench.cpp — the compile of projects with 200 MB and 500 MB archives against CopyFileW of each archive.
//
// Not a test: it prints figures and never fails on time. The compile is the real
// one (CompileProject over the Windows file system and the PE resource writer,
// which writes the bundle's ZIP archive into the installer) run inside this
// process, so Wine's start of a new process is not counted; the builder's folder
// is laid out as the program's own. The baseline is CopyFileW of the archive in
// the same process, alternating with the compile.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "builder/core/CompileProject.h"
#include "builder/core/pe/PeExecutableResources.h"
#include "common/core/FileStream.h"
#include "common/win/KernelHandle.h"
#include "common/win/WinFileSystem.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

using bench::Clock;
constexpr std::size_t kArchiveSizes[] = {200'000'000, 500'000'000};
constexpr int kRounds = 5;

// Written a MiB at a time, so the archive is never held in memory, then flushed to disk, so that
// writing it out does not run beside the first rounds.
void WriteRandomFile(const String& file, std::size_t size) {
  constexpr std::size_t kBlock = 1 << 20;
  {
    FileStream out(file, OpenMode::Create);
    for (std::size_t written = 0; written < size; written += kBlock) {
      const std::string block = bench::RandomBytes(std::min(kBlock, size - written), written);
      out.Write(block.data(), static_cast<std::int32_t>(block.size()));
    }
  }
  const KernelHandle written(CreateFileW(W(file), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (written.get() != INVALID_HANDLE_VALUE) FlushFileBuffers(written.get());
}

class OutputFolder : public Prompts {
 public:
  String folder;
  void Show(MessageKind, const String&) override {}
  bool AskYesNo(const String&) override { return false; }
  bool ChooseFolder(const String&, String& chosen) override {
    chosen = folder;
    return true;
  }
};

// Runs step and adds its time to seconds.
template <class Step>
auto Timed(double& seconds, Step step) {
  const auto start = Clock::now();
  const auto result = step();
  seconds += bench::SecondsSince(start);
  return result;
}

// Each kind of step's share of the compile.
struct StepTimes {
  double resources = 0, copies = 0, moves = 0, removals = 0;
};

// The real file system, with the time of its copies, moves and removals added up.
class TimedFileSystem : public WinFileSystem {
 public:
  explicit TimedFileSystem(StepTimes& steps) : steps_(steps) {}
  bool CopyFileOver(const String& from, const String& to) override {
    return Timed(steps_.copies, [&] { return WinFileSystem::CopyFileOver(from, to); });
  }
  bool MoveFileOver(const String& from, const String& to) override {
    return Timed(steps_.moves, [&] { return WinFileSystem::MoveFileOver(from, to); });
  }
  bool RemoveFile(const String& path) override {
    return Timed(steps_.removals, [&] { return WinFileSystem::RemoveFile(path); });
  }

 private:
  StepTimes& steps_;
};

class TimedResources : public ExecutableResources {
 public:
  explicit TimedResources(double& seconds) : seconds_(seconds) {}
  bool AddSupportBundle(const String& exe, const String& folder, const String& name, const String& output) override {
    return Timed(seconds_, [&] { return inner_.AddSupportBundle(exe, folder, name, output); });
  }
  void ExpectBundled(const String& file) override { inner_.ExpectBundled(file); }
  bool ReplaceExeIcon(const String& icon, const String& exe) override {
    return Timed(seconds_, [&] { return inner_.ReplaceExeIcon(icon, exe); });
  }
  bool StampVersion(const String& exe, const VersionStamp& stamp) override {
    return Timed(seconds_, [&] { return inner_.StampVersion(exe, stamp); });
  }

 private:
  PeExecutableResources inner_;
  double& seconds_;
};

struct Measured {
  bool compiled = true;
  double copy = 1e9, compile = 1e9;
  StepTimes steps;  // of the fastest compile
};

// Best of alternating rounds, so neither side is measured while the other's writes are flushed.
Measured MeasureRounds(const InstallerProject& project, CompileContext& context, StepTimes& steps,
                       const String& archive, const String& copyFile) {
  Measured measured;
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    CopyFileW(W(archive), W(copyFile), FALSE);
    measured.copy = std::min(measured.copy, bench::SecondsSince(start));
    DeleteFileW(W(copyFile));

    steps = {};
    start = Clock::now();
    measured.compiled = measured.compiled &&
                        CompileProject(project, CheckProject(project), context).Outcome == CompileOutcome::Compiled;
    const double seconds = bench::SecondsSince(start);
    if (seconds < measured.compile) {
      measured.compile = seconds;
      measured.steps = steps;
    }
  }
  return measured;
}

void Print(const char* what, std::size_t size, const Measured& m) {
  std::printf("%s, %.0f MB: CopyFileW %.2f s, compile %.2f s, ratio %.2f\n", what, static_cast<double>(size) / 1e6,
              m.copy, m.compile, m.compile / m.copy);
  std::printf("  resources and bundle %.2f s, copies %.2f s, moves %.2f s, removals %.2f s\n", m.steps.resources,
              m.steps.copies, m.steps.moves, m.steps.removals);
}

}  // namespace
}  // namespace zi

int main() {
  using namespace zi;
  test::WinTempFolder temp;
  const String builder = temp.Path() + u"builder\\";
  for (const char16_t* folder :
       {u"builder", u"builder\\1032", u"builder\\1032\\Software", u"builder\\1032\\Libs", u"src", u"copy", u"out"}) {
    CreateDirectoryW(W(temp.Path() + folder), nullptr);
  }
  const String dist = test::HostPathToWindows(DIST_DIR_HOST);
  CopyFileW(W(dist + u"\\1032\\Software\\Installer.EXE"), W(builder + u"1032\\Software\\Installer.EXE"), FALSE);
  CopyFileW(W(dist + u"\\1032\\Libs\\UnRar.dll"), W(builder + u"1032\\Libs\\UnRar.dll"), FALSE);
  const String archive = temp.Path() + u"src\\App.rar";

  InstallerProject project = test::FilledProject();
  project.Application.RarFileName = archive;
  project.Application.EulaFileName.clear();
  project.Application.LogoFileName.clear();
  project.Application.ExeIconFileName.clear();

  StepTimes steps;
  TimedFileSystem files(steps);
  TimedResources resources(steps.resources);
  OutputFolder prompts;
  prompts.folder = temp.Path() + u"out";
  CompileContext context{builder, files, resources, prompts, [](const String&) {}, [](int) {}, nullptr};

  std::printf("archives of random bytes; best of %d alternating rounds\n", kRounds);
  for (const std::size_t size : kArchiveSizes) {
    WriteRandomFile(archive, size);
    const Measured plain = MeasureRounds(project, context, steps, archive, temp.Path() + u"copy\\App.rar");
    if (!plain.compiled) {
      std::printf("compile failed\n");
      return 1;
    }
    Print("compile", size, plain);
  }
  // With an icon, stamped into the uninstaller before the bundle is written.
  const String icon = temp.Path() + u"src\\App.ico";
  const std::string iconBytes = std::string("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\x04\0\0\0\x16\0\0\0", 22) + "ICON";
  FileStream(icon, OpenMode::Create).Write(iconBytes.data(), static_cast<std::int32_t>(iconBytes.size()));
  project.Application.ExeIconFileName = icon;
  const Measured withIcon = MeasureRounds(project, context, steps, archive, temp.Path() + u"copy\\App.rar");
  if (!withIcon.compiled) {
    std::printf("compile failed\n");
    return 1;
  }
  Print("compile with an icon", kArchiveSizes[1], withIcon);
  return 0;
}
