// ZipPeers.h — the ZIP tests' helpers: sample folder trees, reading a tree back, and running the
// real peers (Info-ZIP zip and unzip, Python's zipfile) on them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "tests/support/TempFolder.h"

namespace zi::test {

namespace fs = std::filesystem;

// Runs a shell command in the UTF-8 C locale; its exit status, and its output when asked.
inline int RunPeer(const std::string& command, std::string* output = nullptr) {
  struct Closer {
    int* status;
    void operator()(std::FILE* f) const { *status = pclose(f); }
  };
  int status = -1;
  {
    std::unique_ptr<std::FILE, Closer> pipe(popen(("LC_ALL=C.UTF-8 " + command + " 2>&1").c_str(), "r"),
                                            Closer{&status});
    if (!pipe) return -1;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
      if (output) output->append(buffer, n);
    }
  }
  return status;
}

inline std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

inline std::string PythonPeer(const std::string& arguments) {
  return "python3 " + std::string(ZIP_PEER_SCRIPT) + " " + arguments;
}

// Every file and folder below root by its "/"-separated UTF-8 path; a folder's content is "<folder>".
using Tree = std::map<std::string, std::string>;

inline Tree ReadTree(const fs::path& root) {
  Tree tree;
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(item.path(), root).generic_string();
    std::ifstream in(item.path(), std::ios::binary);  // native names need not be valid UTF-8
    tree[name] = item.is_directory() ? "<folder>" : std::string(std::istreambuf_iterator<char>(in), {});
  }
  return tree;
}

inline void WriteTree(const fs::path& root, const Tree& tree) {
  for (const auto& [name, content] : tree) {
    const fs::path path = root / name;  // UTF-8 bytes are the native form
    if (content == "<folder>") {
      fs::create_directories(path);
    } else {
      fs::create_directories(path.parent_path());
      TempFolder::WriteBytes(path.u16string(), content);
    }
  }
}

inline std::string TextBytes(size_t size) {
  std::string text;
  for (int line = 0; text.size() < size; ++line) text += "Line " + std::to_string(line) + " of the install notes.\r\n";
  text.resize(size);
  return text;
}

inline std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Compressible and incompressible files, an empty file, nested and empty folders.
inline Tree SampleTree() {
  return {
      {"InstallScript.txt", TextBytes(120'000)},
      {"Files.RAR", RandomBytes(300'000, 7)},
      {"Empty.txt", ""},
      {"Docs", "<folder>"},
      {"Docs/Guide.txt", TextBytes(5'000)},
      {"Docs/Deep", "<folder>"},
      {"Docs/Deep/Notes.txt", "short"},
      {"Empty Folder", "<folder>"},
  };
}

// The sample with names beyond ASCII.
inline Tree UnicodeTree() {
  Tree tree = SampleTree();
  tree["Caf\xC3\xA9 \xE4\xB8\xAD.txt"] = TextBytes(2'000);
  tree
      ["\xC3\x9C"
       "ber"] = "<folder>";
  tree
      ["\xC3\x9C"
       "ber/\xCE\xB1\xCE\xB2.bin"] = RandomBytes(1'000, 3);
  return tree;
}

}  // namespace zi::test
