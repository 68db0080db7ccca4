// RarExtractBench.cpp — extraction against a plain copy of the same files, natively and under Wine.
//
// Not a test: it prints figures and never fails on time. Two archives of stored
// random bytes: one 256 MiB file (throughput: listing, the CRC32, the progress
// callback and the interface on top of the I/O), and 4,096 files of 16 KiB in
// 64 folders, every entry with a stored modification time and attributes (what
// each file costs: creating it and giving it back its times and attributes).
// Baselines in the same run: a plain copy of the same files in the chunk size the
// library reads, and the same copy followed by restoring every file's and folder's
// times and attributes through the file layer, which isolates what that costs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/UnRarExtraction.h"
#include "common/core/SystemFile.h"
#include "common/core/Text.h"
#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"
#include "tests/support/RarWriter.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using zi::bench::Clock;

constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::uint64_t kStoredTime = 133'000'000'000'000'000;  // 2022-06-17, a FILETIME
constexpr std::uint32_t kArchiveAttribute = 0x20;

struct Payload {
  const char* title;
  std::vector<std::string> folders;
  std::vector<std::pair<std::string, std::string>> files;  // name ('/' between folders), bytes
  int rounds;
};

Payload OneLargeFile() {
  return {"one file of 256 MiB", {}, {{"payload.bin", zi::bench::RandomBytes(std::size_t{256} << 20, 20261215)}}, 9};
}

Payload ManySmallFiles() {
  Payload p{"4,096 files of 16 KiB in 64 folders", {}, {}, 9};
  const std::string bytes = zi::bench::RandomBytes(std::size_t{64} << 20, 20261216);
  for (int f = 0; f < 64; ++f) {
    const std::string folder = "folder" + std::to_string(f);
    p.folders.push_back(folder);
    for (int i = 0; i < 64; ++i) {
      const std::size_t at = (static_cast<std::size_t>(f) * 64 + static_cast<std::size_t>(i)) << 14;
      p.files.emplace_back(folder + "/file" + std::to_string(i) + ".dat", bytes.substr(at, std::size_t{1} << 14));
    }
  }
  return p;
}

// Stored entries with a modification time (FILETIME) and Windows attributes, folders after their files.
std::string ArchiveOf(const Payload& p) {
  const std::string time = zi::test::Rar5Record(3, zi::test::Vint(0x2) + zi::test::LittleEndian(kStoredTime, 8));
  std::vector<zi::test::Rar5File> entries;
  for (const auto& [name, bytes] : p.files) {
    zi::test::Rar5File f(name, bytes);
    f.extra = time;
    entries.push_back(f);
  }
  for (const std::string& folder : p.folders) {
    zi::test::Rar5File f(folder);
    f.directory = true;
    f.extra = time;
    entries.push_back(f);
  }
  return zi::test::Rar5Archive(zi::test::Rar5Volume(entries));
}

fs::path PathOf(const fs::path& folder, const std::string& name) { return folder / fs::u8path(name); }

bool CopyFile(const fs::path& from, const fs::path& to, std::vector<char>& buffer) {
  std::optional<zi::SystemFile> in = zi::SystemFile::Open(from.u16string(), zi::OpenMode::Read);
  std::optional<zi::SystemFile> out = zi::SystemFile::Open(to.u16string(), zi::OpenMode::Create);
  if (!in || !out) return false;
  for (;;) {
    const std::optional<std::size_t> n = in->Read(buffer.data(), buffer.size());
    if (!n) return false;
    if (*n == 0) return out->Close();
    if (!out->Write(buffer.data(), *n)) return false;
  }
}

// The plain copy; with restore, each file and then each folder gets the archive's stamp.
double CopySeconds(const Payload& p, const fs::path& from, const fs::path& to, bool restore, bool& ok) {
  zi::FileStamp stamp;
  stamp.modified.ticks = kStoredTime;
  stamp.attributes = kArchiveAttribute;
  const auto start = Clock::now();
  std::vector<char> buffer(kChunk);
  fs::create_directories(to);
  for (const std::string& folder : p.folders) fs::create_directories(PathOf(to, folder));
  for (const auto& [name, bytes] : p.files) {
    ok = CopyFile(PathOf(from, name), PathOf(to, name), buffer) && ok;
    if (restore) zi::RestoreStamp(PathOf(to, name).u16string(), stamp);
  }
  if (restore) {
    for (const std::string& folder : p.folders) zi::RestoreStamp(PathOf(to, folder).u16string(), stamp);
  }
  return zi::bench::SecondsSince(start);
}

int UNRAR_CALL Progress(unsigned int msg, UnRarLParam userData, UnRarLParam, UnRarLParam p2) {
  if (msg == UCM_PROCESSDATA) *reinterpret_cast<std::uint64_t*>(userData) += static_cast<std::uint64_t>(p2);
  return msg == UCM_PROCESSDATA ? 1 : -1;
}

double ExtractSeconds(const fs::path& archive, const fs::path& folder, std::uint64_t expected, bool& ok) {
  const auto start = Clock::now();
  const zi::bench::Extraction done = zi::bench::ExtractAll(archive, folder, &Progress);
  ok = ok && done.result == 0 && done.reported == expected;
  return zi::bench::SecondsSince(start);
}

bool Run(const Payload& p) {
  zi::test::TempFolder temp;
  const fs::path source = temp.Path() / "source", archive = temp.Path() / "payload.rar";
  std::uint64_t total = 0;
  fs::create_directories(source);
  for (const std::string& folder : p.folders) fs::create_directories(PathOf(source, folder));
  for (const auto& [name, bytes] : p.files) {
    zi::test::TempFolder::WriteBytes(PathOf(source, name).u16string(), bytes);
    total += bytes.size();
  }
  zi::test::TempFolder::WriteBytes(archive.u16string(), ArchiveOf(p));

  double copy = 1e9, stamped = 1e9, extract = 1e9;
  bool ok = true;
  for (int round = 0; round < p.rounds; ++round) {
    for (const char* out : {"copy", "stamped", "out"}) fs::remove_all(temp.Path() / out);
    copy = std::min(copy, CopySeconds(p, source, temp.Path() / "copy", false, ok));
    stamped = std::min(stamped, CopySeconds(p, source, temp.Path() / "stamped", true, ok));
    extract = std::min(extract, ExtractSeconds(archive, temp.Path() / "out", total, ok));
  }
  if (!ok) {
    std::printf("%s: the copy or the extraction failed\n", p.title);
    return false;
  }
  const double megabytes = static_cast<double>(total) / (1 << 20);
  std::printf("%s (best of %d):\n", p.title, p.rounds);
  std::printf("  extraction          %7.3f s  %6.0f MB/s\n", extract, megabytes / extract);
  std::printf("  plain copy          %7.3f s  %6.0f MB/s\n", copy, megabytes / copy);
  std::printf("  copy, times restored %6.3f s\n", stamped);
  std::printf("  ratio extraction / plain copy (time): %.2f\n", extract / copy);
  std::printf("  ratio copy with times restored / plain copy (time): %.2f\n", stamped / copy);
  return true;
}

}  // namespace

int main() {
  const bool ok = Run(OneLargeFile()) && Run(ManySmallFiles());
  return ok ? 0 : 1;
}
