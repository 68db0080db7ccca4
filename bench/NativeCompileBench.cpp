// NativeCompileBench.cpp — zoltas-compile of a project with a 200 MB archive against cp of that archive.
//
// Not a test: it prints figures and never fails on time. Both run as programs, best of
// alternating rounds, so each pays its own process start; each writes a new file, as a build
// server's fresh checkout does (the last round's copy and Install.EXE are removed untimed).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "builder/core/ProjectFile.h"
#include "common/core/FileStream.h"
#include "tests/support/RarWriter.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFiles = 8;
constexpr std::size_t kFileSize = 25'000'000;
constexpr int kRounds = 9;

void Write(const fs::path& file, const std::string& bytes) {
  zi::FileStream(file.u16string(), zi::OpenMode::Create).Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// The seconds a command line took, or a negative number when it failed.
double Seconds(const std::string& command) {
  const auto start = zi::bench::Clock::now();
  const int status = std::system((command + " >/dev/null").c_str());
  return status == 0 ? zi::bench::SecondsSince(start) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: native_compile_bench <zoltas-compile> <runtime folder>\n", stderr);
    return 2;
  }
  const zi::test::TempFolder temp;
  const fs::path source = temp.Path() / "src";
  fs::create_directories(source);
  std::vector<zi::test::Rar5File> entries;
  for (int i = 0; i < kFiles; ++i) {
    entries.emplace_back("App" + std::to_string(i) + ".bin",
                         zi::bench::RandomBytes(kFileSize, static_cast<unsigned>(i)));
  }
  Write(source / "App.rar", zi::test::Rar5Archive(zi::test::Rar5Volume(std::move(entries))));
  Write(source / "Eula.rtf", "{\\rtf1 Licence}");
  zi::InstallerProject project;
  zi::ResetProject(project);
  project.Application = {u"Bench App", u"Bench App", u"Bench.key", u"App.rar", u"Eula.rtf", u"", u""};
  project.PublishDetails[zi::KeyNameRow] = u"BenchApp";
  project.PublishDetails[zi::DisplayNameRow] = u"Bench App";
  project.PublishDetails[zi::DisplayIconRow] = u"app.ico";
  zi::WriteProjectFile(project, (source / "Bench.QVProj").u16string());

  const std::string copy = "cp " + Quote(source / "App.rar") + " " + Quote(temp.Path() / "copy.rar");
  const std::string compile = Quote(argv[1]) + " --runtime " + Quote(argv[2]) + " " + Quote(source / "Bench.QVProj") +
                              " " + Quote(temp.Path() / "out");
  double bestCopy = 1e9, bestCompile = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    fs::remove(temp.Path() / "copy.rar");
    fs::remove_all(temp.Path() / "out");
    const double copied = Seconds(copy), compiled = Seconds(compile);
    if (copied < 0 || compiled < 0) {
      std::fputs("the copy or the compile failed\n", stderr);
      return 1;
    }
    bestCopy = std::min(bestCopy, copied);
    bestCompile = std::min(bestCompile, compiled);
  }
  std::printf("archive: %d stored files, %.0f MB; Install.EXE %.1f MB\n", kFiles, kFiles * kFileSize / 1e6,
              static_cast<double>(fs::file_size(temp.Path() / "out/Install.EXE")) / 1e6);
  std::printf("cp of the archive:      %6.3f s (best of %d)\n", bestCopy, kRounds);
  std::printf("zoltas-compile:         %6.3f s (best of %d)\n", bestCompile, kRounds);
  std::printf("ratio compile / cp:     %6.2f\n", bestCompile / bestCopy);
  return 0;
}
