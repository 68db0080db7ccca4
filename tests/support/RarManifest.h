// RarManifest.h — the ground truth of the shared RAR corpus: MANIFEST.tsv, archive by archive.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zi::test {

struct ManifestRow {
  std::string kind;  // file, dir, link or none
  std::string path;  // '/' between folders
  std::uint64_t size = 0;
  std::string sha256;
};

struct ManifestArchive {
  std::string name;
  int exitCode = 0;
  std::vector<ManifestRow> rows;
};

// Archives in file order; empty when the manifest cannot be read.
inline std::vector<ManifestArchive> ReadRarManifest(const std::string& folder) {
  std::ifstream in(folder + "/MANIFEST.tsv", std::ios::binary);
  std::vector<ManifestArchive> archives;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string archive, exitCode, kind, path, size, sha;
    std::getline(fields, archive, '\t');
    std::getline(fields, exitCode, '\t');
    std::getline(fields, kind, '\t');
    std::getline(fields, path, '\t');
    std::getline(fields, size, '\t');
    std::getline(fields, sha, '\t');
    if (archives.empty() || archives.back().name != archive) archives.push_back({archive, std::stoi(exitCode), {}});
    if (kind != "none") archives.back().rows.push_back({kind, path, std::stoull(size), sha});
  }
  return archives;
}

}  // namespace zi::test
