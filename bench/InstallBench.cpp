// InstallBench.cpp — the install run's own work on a 200 MB stored archive against one plain copy of its files.
//
// Not a test: it prints figures and never fails on time. The run is the real one
// (RunSetup, the RAR component over dist's UnRar.dll, the Windows file system)
// with its fixed pacing left out and no shortcuts or registry entries to make, so
// what is measured is extracting the archive and copying the uninstaller.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "bench/QuietRun.h"
#include "common/win/WinFileSystem.h"
#include "install/core/run/RunSetup.h"
#include "install/core/run/WindowlessRun.h"
#include "install/core/start/RarSetupArchive.h"
#include "tests/support/RarWriter.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

using bench::Clock;
using bench::RandomBytes;
using bench::WriteBytes;
constexpr int kFiles = 8;
constexpr std::size_t kFileSize = 25'000'000;
constexpr int kRounds = 3;

}  // namespace
}  // namespace zi

int main() {
  using namespace zi;
  test::WinTempFolder temp;
  for (const char16_t* folder : {u"payload", u"windows"}) CreateDirectoryW(W(temp.Path() + folder), nullptr);
  std::vector<test::Rar5File> entries;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "App" + std::to_string(i) + ".bin";
    entries.emplace_back(name, RandomBytes(kFileSize, static_cast<unsigned>(i)));
    WriteBytes(temp.Path() + u"payload\\" + FromUtf8(name), entries.back().data);
  }
  const String windows = temp.Path() + u"windows\\";
  WriteBytes(windows + u"Files.RAR", test::Rar5Archive(test::Rar5Volume(std::move(entries))));

  WinFileSystem files;
  RarSetupArchive archive(test::HostPathToWindows(DIST_DIR_HOST) + u"\\1032\\Libs\\UnRar.dll", windows + u"Files.RAR");
  NoPacing pacer;
  bench::NoSystem system;
  bench::QuietView view;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);

  // Best of several alternating rounds, each into a fresh folder, so neither
  // side is measured while the other's writes are still being flushed.
  double copy = 1e9, install = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    const String suffix = DecimalText(round);
    const String copyFolder = temp.Path() + u"copy" + suffix + u"\\";
    CreateDirectoryW(W(copyFolder), nullptr);
    auto start = Clock::now();
    for (int i = 0; i < kFiles; ++i) {
      const String name = FromUtf8("App" + std::to_string(i) + ".bin");
      CopyFileW(W(temp.Path() + u"payload\\" + name), W(copyFolder + name), FALSE);
    }
    copy = std::min(copy, bench::SecondsSince(start));

    InstallerRecords records;
    records.Application.ApplicationName = u"Bench";
    records.Application.PathName = u"Bench";
    records.Application.UninstallKey = u"Bench.key";
    records.PublishDetails[KeyNameRow] = u"Bench";
    RunFlags flags;
    start = Clock::now();
    archive.ReadTotals();
    RunContext context{
        records, flags,   windows, windows, {windows, u""}, FromW(self), temp.Path() + u"installed" + suffix,
        files,   archive, system,  pacer,   view,           u""};
    RunSetup(true, context);
    install = std::min(install, bench::SecondsSince(start));
  }

  const double megabytes = kFiles * static_cast<double>(kFileSize) / 1e6;
  std::printf("archive: %d stored files, %.0f MB\n", kFiles, megabytes);
  std::printf("plain copy of the files, best of %d: %.2f s\n", kRounds, copy);
  std::printf("install run without its pacing, best of %d: %.2f s (%s)\n", kRounds, install,
              view.succeeded ? "complete" : "failed");
  std::printf("ratio install / copy: %.2f\n", install / copy);
  return view.succeeded ? 0 : 1;
}
