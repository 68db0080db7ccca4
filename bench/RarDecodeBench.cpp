// RarDecodeBench.cpp — RAR 5 and RAR 2.9 extraction, this library against bsdtar: time ratio and peak memory per
// archive.
//
// Not a test: it prints figures and never fails on time. Every extraction is a
// process of its own, this program with --extract (the library) or bsdtar,
// started through this program with --measure (for a true peak size),
// alternating over rounds into /dev/shm, so disk and caches treat both alike;
// the best round of each counts. A round extracts the archive `loops` times,
// so that small archives still take measurable time. Process start-up is part
// of every figure; "start" is the best time of a process that extracts nothing,
// and the adjusted ratio leaves it out.
//
// Archives: the corpus' larger RAR 5 archives, one of about 50 MB made here
// from this project's own files (sources, then build outputs) with the test
// compressor, kept in the build folder between runs, and the corpus' RAR 2.9
// archives that bsdtar also unpacks.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/core/Text.h"
#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"
#include "tests/support/Rar5Compressor.h"
#include "tests/support/RarWriter.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using zi::bench::Clock;

constexpr int kRounds = 5;
constexpr std::uint64_t kOwnArchiveBytes = std::uint64_t{50} << 20;

struct Sample {
  double seconds = 1e9;
  long peakKb = 0;
  bool ok = true;
};

// Runs args to their end, output discarded: wall time, peak resident size, whether it exited 0.
Sample RunChild(char** args) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execvp(args[0], args);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return {zi::bench::SecondsSince(start), usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// Runs args through this program with --measure, so that the peak resident
// size is the child's own: a process inherits its parent's peak when it
// starts another program, and this process is the large one.
Sample Run(const std::vector<std::string>& args) {
  const std::string result = "/dev/shm/zi-rar-bench-result-" + std::to_string(getpid());
  std::vector<std::string> all = {fs::canonical("/proc/self/exe").string(), "--measure", result};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  RunChild(argv.data());
  Sample s{0, 0, false};
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(result.c_str(), "r"), &std::fclose);
  int ok = 0;
  if (in && std::fscanf(in.get(), "%lf %ld %d", &s.seconds, &s.peakKb, &ok) == 3) s.ok = ok != 0;
  fs::remove(result);
  return s;
}

int Measure(const char* resultFile, char** args) {
  const Sample s = RunChild(args);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(resultFile, "w"), &std::fclose);
  if (!out) return 1;
  std::fprintf(out.get(), "%.9f %ld %d\n", s.seconds, s.peakKb, s.ok ? 1 : 0);
  return 0;
}

// One round of `loops` runs of args, folded into best: the lowest time, the highest peak, all ok.
void Round(const std::vector<std::string>& args, int loops, Sample& best) {
  Sample round{0, 0, true};
  for (int i = 0; i < loops; ++i) {
    const Sample s = Run(args);
    round.seconds += s.seconds;
    round.peakKb = std::max(round.peakKb, s.peakKb);
    round.ok = round.ok && s.ok;
  }
  best.seconds = std::min(best.seconds, round.seconds);
  best.peakKb = std::max(best.peakKb, round.peakKb);
  best.ok = best.ok && round.ok;
}

int ExtractWithLibrary(const std::string& archive, const std::string& folder) {
  std::wstring name = zi::ToWide(zi::FromUtf8(archive));
  std::wstring dest = zi::ToWide(zi::FromUtf8(folder));
  RAROpenArchiveDataEx open{};
  open.ArcNameW = name.data();
  open.OpenMode = RAR_OM_EXTRACT;
  UnRarHandle handle = RAROpenArchiveEx(&open);
  if (!handle) return 2;
  auto header = std::make_unique<RARHeaderDataEx>();
  int result = 0;
  while (RARReadHeaderEx(handle, header.get()) == 0) {
    if (RARProcessFileW(handle, RAR_EXTRACT, dest.data(), nullptr) != 0) result = 1;
  }
  RARCloseArchive(handle);
  return result;
}

// The project's files, sources first, then what the build made, up to the byte budget.
std::vector<fs::path> OwnFiles(const fs::path& source, const fs::path& build) {
  std::vector<fs::path> files;
  for (const fs::path& root : {source, build}) {
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
      const std::string leaf = it->path().filename().string();
      if (it->is_directory() && (leaf == ".git" || (root == source && leaf == "build"))) {
        it.disable_recursion_pending();
      } else if (it->is_regular_file() && !it->is_symlink()) {
        found.push_back(it->path());
      }
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

fs::path MakeOwnArchive(const fs::path& where) {
  const fs::path archive = where / "own_content_50mb.rar";
  if (fs::exists(archive)) return archive;
  std::vector<zi::test::Rar5File> entries;
  std::uint64_t total = 0;
  const fs::path source = PROJECT_SOURCE_DIR, build = PROJECT_BINARY_DIR;
  for (const fs::path& file : OwnFiles(source, build)) {
    if (total >= kOwnArchiveBytes) break;
    std::string data = zi::test::TempFolder::ReadBytes(file.u16string());
    if (data.empty()) continue;
    if (data.size() > kOwnArchiveBytes - total) data.resize(kOwnArchiveBytes - total);
    total += data.size();
    const fs::path relative = file.lexically_relative(file.string().starts_with(build.string()) ? build : source);
    zi::test::Rar5File entry{(file.string().starts_with(build.string()) ? "build/" : "src/") + relative.string(),
                             zi::test::Rar5Compressor::Compress(data)};
    entry.unpSize = data.size();
    entry.crc = zi::test::Crc32Of(data);
    entry.method = 3;
    entry.dictionaryPower = zi::test::Rar5Compressor::kDictionaryPower;
    entries.push_back(std::move(entry));
  }
  fs::create_directories(where);
  zi::test::TempFolder::WriteBytes(archive.u16string(), zi::test::Rar5Archive({entries}));
  return archive;
}

// Links are not followed: bsdtar makes them, this library never does.
std::uint64_t UnpackedBytes(const fs::path& folder) {
  std::uint64_t total = 0;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (item.is_regular_file() && !item.is_symlink()) total += item.file_size();
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string self = fs::canonical("/proc/self/exe").string();
  if (argc == 4 && std::string(argv[1]) == "--extract") return ExtractWithLibrary(argv[2], argv[3]);
  if (argc == 2 && std::string(argv[1]) == "--nothing") return 0;
  if (argc >= 4 && std::string(argv[1]) == "--measure") return Measure(argv[2], argv + 3);

  const fs::path corpus = RAR_TESTDATA_DIR;
  struct Case {
    fs::path archive;
    int loops;
  };
  std::printf("making the own-content archive unless the build folder has it...\n");
  std::fflush(stdout);
  const std::vector<Case> cases = {
      {corpus / "app_rar5.rar", 20},
      {corpus / "app_rar5_best.rar", 20},
      {MakeOwnArchive(fs::path(PROJECT_BINARY_DIR) / "bench_data"), 1},
      // RAR 2.9-4.x: LZ with an x86 filter, LZ over incompressible data, PPMd.
      {corpus / "test_read_format_rar_filter.rar", 50},
      {corpus / "test_read_format_rar_binary_data.rar", 20},
      {corpus / "test_read_format_rar_compress_best.rar", 50},
  };

  Sample ourStart, tarStart;
  for (int round = 0; round < kRounds; ++round) {
    Round({self, "--nothing"}, 1, ourStart);
    Round({"bsdtar", "--version"}, 1, tarStart);
  }
  std::printf("process start: ours %.2f ms, bsdtar %.2f ms\n", ourStart.seconds * 1e3, tarStart.seconds * 1e3);
  std::printf("%-24s %9s %6s %10s %10s %7s %9s %11s %11s\n", "archive", "unpacked", "loops", "ours s", "bsdtar s",
              "ratio", "adjusted", "ours peak", "tar peak");

  bool allOk = true;
  for (const Case& c : cases) {
    const fs::path out = fs::path("/dev/shm") / ("zi-rar-bench-" + std::to_string(getpid()));
    Sample ours, tar;
    std::uint64_t unpacked = 0;
    for (int round = 0; round < kRounds; ++round) {
      fs::remove_all(out);
      fs::create_directories(out / "ours");
      fs::create_directories(out / "tar");
      Round({self, "--extract", c.archive.string(), (out / "ours").string()}, c.loops, ours);
      Round({"bsdtar", "-xf", c.archive.string(), "-C", (out / "tar").string()}, c.loops, tar);
      unpacked = UnpackedBytes(out / "ours");
      if (unpacked != UnpackedBytes(out / "tar")) ours.ok = false;
    }
    fs::remove_all(out);
    const double adjusted =
        (ours.seconds - c.loops * ourStart.seconds) / std::max(1e-9, tar.seconds - c.loops * tarStart.seconds);
    std::printf("%-24s %8.1fM %6d %10.3f %10.3f %7.2f %9.2f %10ldK %10ldK%s\n", c.archive.filename().c_str(),
                static_cast<double>(unpacked) / (1 << 20), c.loops, ours.seconds, tar.seconds,
                ours.seconds / tar.seconds, adjusted, ours.peakKb, tar.peakKb,
                ours.ok && tar.ok ? "" : "  (an extraction failed)");
    allOk = allOk && ours.ok && tar.ok;
  }
  std::printf(
      "ratio: our time / bsdtar's time, best of %d rounds (below 1: we are faster); adjusted: without "
      "process start. Peaks: maximum resident size of one extracting process.\n",
      kRounds);
  return allOk ? 0 : 1;
}
