// ZipBench.cpp — ZipFolder and ExtractZip on a generated ~200 MB folder, against a plain copy of the same bytes.
//
// Usage: zip_bench [work folder]. Half of the bytes are text-like and compress well,
// half are random and end up stored; a few hundred small files ride along.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/core/FileStream.h"
#include "common/core/ZipExtract.h"
#include "common/core/ZipFolder.h"

namespace {

namespace fs = std::filesystem;

// Builds a folder of pseudo-random content, then times three jobs on it in turn: a plain copy,
// packing it into a zip, and unpacking that zip. Generate must run first, because the copy and the
// packing read its folder, and unpacking needs the archive the zip step wrote. Both zip times are
// printed as multiples of the copy time, so runs on disks of different speed can still be
// compared.
constexpr std::size_t kMiB = 1024 * 1024;

std::string TextLike(std::size_t size, std::mt19937& random) {
  static const char* const words[] = {"install", "folder",  "shortcut",  "registry", "archive", "licence",
                                      "program", "desktop", "uninstall", "version",  "window",  "setup"};
  std::string text;
  // The loop below stops only once size is reached, so its last round can overshoot by a word, a
  // separator and a number, at most 9 + 2 + 10 characters; the 64 spare bytes hold that without a
  // reallocation.
  text.reserve(size + 64);
  while (text.size() < size) {
    text += words[random() % 12];
    text += (random() % 9 == 0) ? "\r\n" : " ";
    if (random() % 50 == 0) text += std::to_string(random());
  }
  text.resize(size);
  return text;
}

std::string RandomBytes(std::size_t size, std::mt19937& random) {
  std::string bytes(size, '\0');
  // One draw fills four bytes, and a tail shorter than four stays zero: a size of 4099 gets 4096
  // random bytes and three zeros.
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    const auto v = static_cast<std::uint32_t>(random());
    bytes.replace(i, 4, reinterpret_cast<const char*>(&v), 4);
  }
  return bytes;
}

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // anything reads it.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uintmax_t Generate(const fs::path& folder) {
  // The fixed seed makes the content the same on each run, so timings of different builds compare.
  // Adding or reordering draws changes all the content after them.
  std::mt19937 random(2024);
  std::uintmax_t total = 0;
  const auto add = [&](const fs::path& file, const std::string& bytes) {
    Write(folder / file, bytes);
    total += bytes.size();
  };
  for (int i = 0; i < 4; ++i) add("Text" + std::to_string(i) + ".txt", TextLike(24 * kMiB, random));
  for (int i = 0; i < 4; ++i) add("Files" + std::to_string(i) + ".RAR", RandomBytes(24 * kMiB, random));
  for (int i = 0; i < 300; ++i) {
    const bool text = i % 2 == 0;
    // Sizes run from 4096 to 69631 bytes.
    const std::size_t size = 4096 + random() % (64 * 1024);
    add(fs::path("Small") / ("f" + std::to_string(i) + (text ? ".txt" : ".bin")),
        text ? TextLike(size, random) : RandomBytes(size, random));
  }
  return total;
}

// The baseline: every byte read and written once through the same file stream, in 1 MiB blocks.
void CopyFolder(const fs::path& from, const fs::path& to) {
  std::vector<char> buffer(kMiB);
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(item.path(), from);
    if (item.is_directory()) {
      fs::create_directories(target);
      continue;
    }
    // The iterator does not report the from folder itself, so for files directly in it this is
    // what creates the target folder.
    fs::create_directories(target.parent_path());
    zi::FileStream in(item.path().u16string(), zi::OpenMode::Read);
    zi::FileStream out(target.u16string(), zi::OpenMode::Create);
    // The last block of a file is usually short, so n bytes are written and not the whole buffer.
    for (std::int32_t n; (n = in.Read(buffer.data(), static_cast<std::int32_t>(buffer.size()))) > 0;) {
      out.Write(buffer.data(), n);
    }
  }
}

template <class Work>
double Seconds(Work work) {
  // The steady clock never goes back, even when the system time is set during a run.
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "zi-zip-bench";
  // This deletes the work folder with all it holds, one named on the command line included, so the
  // argument must name a folder that may be lost.
  fs::remove_all(work);
  const fs::path source = work / "source";
  const std::uintmax_t bytes = Generate(source);

  const double copy = Seconds([&] { CopyFolder(source, work / "copy"); });
  const double zip = Seconds([&] { zi::ZipFolder((work / "bench.zip").u16string(), source.u16string(), u""); });
  const double extract = Seconds([&] { zi::ExtractZip((work / "bench.zip").u16string(), (work / "out").u16string()); });
  const std::uintmax_t zipped = fs::file_size(work / "bench.zip");

  std::printf("folder: %.1f MB in %zu files; archive: %.1f MB (%.0f%%)\n", static_cast<double>(bytes) / 1e6,
              static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(source), {})),
              static_cast<double>(zipped) / 1e6, 100.0 * static_cast<double>(zipped) / static_cast<double>(bytes));
  std::printf("plain copy  %6.2f s   (1 MiB blocks through FileStream)\n", copy);
  std::printf("ZipFolder   %6.2f s   %5.1f x copy\n", zip, zip / copy);
  std::printf("ExtractZip  %6.2f s   %5.1f x copy\n", extract, extract / copy);
  fs::remove_all(work);
  return 0;
}
