// UpgradeBench.cpp — a quiet upgrade of 200 MB in 7,000 files over the version before it, against one
// plain copy of the new version's files.
//
// Not a test: it prints figures and never fails on time. Each round installs version 1.0 with the
// real run (RunSetup, the RAR component over dist's UnRar.dll, the Windows file system, the Restart
// Manager), which writes its install record and manifest, and then times the upgrade to 1.1 in the
// same folder: most files keep their names with new contents, a few are dropped and as many added.
// Pacing, shortcuts and registry work are left out, so what is measured is the upgrade's own work:
// looking for applications that hold the old files, setting them aside, extracting, the manifest,
// and retiring what 1.1 no longer has.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/QuietRun.h"
#include "common/win/WinFileSystem.h"
#include "install/core/run/RunSetup.h"
#include "install/core/run/WindowlessRun.h"
#include "install/core/start/RarSetupArchive.h"
#include "install/win/RestartManager.h"
#include "tests/support/RarWriter.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

using bench::Clock;
constexpr int kFiles = 7'000;
constexpr int kDroppedEvery = 100;  // 1.1 drops one file of 1.0 in each hundred and adds as many
constexpr int kRounds = 3;
// Below the install folder, each after the folder it lies in; the files share them with the root.
constexpr const char* kFolders[] = {"bin", "data", "data/maps", "docs"};
constexpr int kPlaces = 1 + static_cast<int>(std::size(kFolders));

String WindowsName(const std::string& name) {
  String path = FromUtf8(name);
  std::replace(path.begin(), path.end(), u'/', u'\\');
  return path;
}

struct PayloadFile {
  std::string Name;  // as the archive names it
  String Path;       // below the install folder
  std::size_t Size;
  std::uint64_t Seed;
};

// From 1,000 to 56,000 bytes, about 28.5 KB on average: 7,000 of them make about 200 MB.
PayloadFile Numbered(const std::string& stem, int number, std::uint64_t seed) {
  const int place = number % kPlaces;
  const std::string name =
      (place == 0 ? "" : std::string(kFolders[place - 1]) + "/") + stem + std::to_string(number) + ".bin";
  return {name, WindowsName(name), 1'000 + static_cast<std::size_t>(number) * 7'919 % 55'000, seed};
}

// Version 1.0 is File0 to File6999; 1.1 gives those it keeps new bytes, and adds Added0 onwards.
std::vector<PayloadFile> Payload(bool newer) {
  const std::uint64_t seeds = newer ? 1'000'000 : 0;
  std::vector<PayloadFile> payload;
  for (int i = 0; i < kFiles; ++i) {
    if (newer && i % kDroppedEvery == kDroppedEvery / 2) continue;
    payload.push_back(Numbered("File", i, seeds + static_cast<unsigned>(i)));
  }
  for (int i = 0; newer && i < kFiles / kDroppedEvery; ++i) {
    payload.push_back(Numbered("Added", i, seeds + static_cast<unsigned>(kFiles + i)));
  }
  return payload;
}

void MakeFolders(const String& base) {
  CreateDirectoryW(W(base), nullptr);
  for (const char* folder : kFolders) CreateDirectoryW(W(base + WindowsName(folder)), nullptr);
}

// The version's stored archive; with plainFolder, its files there as plain files too.
void WriteVersion(const std::vector<PayloadFile>& payload, const String& archive, const String& plainFolder) {
  std::vector<test::Rar5File> entries;
  for (const char* folder : kFolders) {
    entries.emplace_back(folder);
    entries.back().directory = true;
  }
  if (!plainFolder.empty()) MakeFolders(plainFolder);
  for (const PayloadFile& f : payload) {
    entries.emplace_back(f.Name, bench::RandomBytes(f.Size, f.Seed));
    if (!plainFolder.empty()) bench::WriteBytes(plainFolder + f.Path, entries.back().data);
  }
  bench::WriteBytes(archive, test::Rar5Archive(test::Rar5Volume(std::move(entries))));
}

double TimedCopy(const std::vector<PayloadFile>& payload, const String& from, const String& to) {
  const auto start = Clock::now();
  MakeFolders(to);
  for (const PayloadFile& f : payload) CopyFileW(W(from + f.Path), W(to + f.Path), FALSE);
  return bench::SecondsSince(start);
}

// One install run, with records and flags of its own; every run writes the same install record and
// manifest into the fake Windows folder, where an upgrade finds them.
class Runs {
 public:
  explicit Runs(String windows) : windows_(std::move(windows)) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    self_ = FromW(self);
  }

  bool Install(RarSetupArchive& archive, const char16_t* version, bool upgrade, const String& folder) {
    InstallerRecords records;
    records.Application.ApplicationName = u"Bench";
    records.Application.PathName = u"Bench";
    records.Application.UninstallKey = u"Bench.key";
    records.PublishDetails[KeyNameRow] = u"Bench";
    records.PublishDetails[DisplayVersionRow] = version;
    RunFlags flags;
    flags.Upgrade = upgrade;
    bench::QuietView view;
    archive.ReadTotals();
    RunContext context{records, flags,  windows_, windows_, {windows_, u""}, self_, folder, files_, archive,
                       system_, pacer_, view,     u"",      &applications_,  {}};
    RunSetup(true, context);
    return view.succeeded;
  }

 private:
  String windows_, self_;
  WinFileSystem files_;
  bench::NoSystem system_;
  NoPacing pacer_;
  RestartManager applications_;  // as a quiet run looks for applications holding the files it replaces
};

}  // namespace
}  // namespace zi

int main() {
  using namespace zi;
  test::WinTempFolder temp;
  const String windows = temp.Path() + u"windows\\";
  const String plain = temp.Path() + u"payload\\";
  CreateDirectoryW(W(windows), nullptr);
  const std::vector<PayloadFile> newer = Payload(true);
  WriteVersion(Payload(false), windows + u"Files10.RAR", u"");
  WriteVersion(newer, windows + u"Files11.RAR", plain);

  const String library = test::HostPathToWindows(DIST_DIR_HOST) + u"\\1032\\Libs\\UnRar.dll";
  RarSetupArchive version10(library, windows + u"Files10.RAR");
  RarSetupArchive version11(library, windows + u"Files11.RAR");
  Runs runs(windows);
  const String dropped = Numbered("File", kDroppedEvery / 2, 0).Path;  // of 1.0, gone after each upgrade

  // Best of several alternating rounds, each into fresh folders; the copy follows the install of 1.0
  // and the upgrade follows the copy, so each starts while as much was just written before it.
  double copy = 1e9, upgrade = 1e9;
  bool upgraded = true;
  for (int round = 0; round < kRounds && upgraded; ++round) {
    const String suffix = DecimalText(round);
    const String installed = temp.Path() + u"installed" + suffix;
    if (!runs.Install(version10, u"1.0", false, installed)) {
      std::printf("version 1.0 did not install\n");
      return 1;
    }
    copy = std::min(copy, TimedCopy(newer, plain, temp.Path() + u"copy" + suffix + u"\\"));
    const auto start = Clock::now();
    upgraded = runs.Install(version11, u"1.1", true, installed);
    upgrade = std::min(upgrade, bench::SecondsSince(start));
    // A run that did not retire the dropped file was no upgrade.
    upgraded = upgraded && GetFileAttributesW(W(installed + u"\\" + dropped)) == INVALID_FILE_ATTRIBUTES;
  }

  std::uint64_t bytes = 0;
  for (const PayloadFile& f : newer) bytes += f.Size;
  std::printf("payload of 1.1: %zu stored files in %d folders, %.1f MB; over 1.0 it drops %d files and adds %d\n",
              newer.size(), kPlaces, static_cast<double>(bytes) / 1e6, kFiles / kDroppedEvery, kFiles / kDroppedEvery);
  std::printf("plain copy of the files, best of %d: %.2f s\n", kRounds, copy);
  std::printf("upgrade run from 1.0 to 1.1 without its pacing, best of %d: %.2f s (%s)\n", kRounds, upgrade,
              upgraded ? "complete" : "failed");
  std::printf("ratio upgrade / copy: %.2f (target: at most 2.5)\n", upgrade / copy);
  return upgraded ? 0 : 1;
}
