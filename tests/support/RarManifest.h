// RarManifest.h — the ground truth of the shared RAR corpus: MANIFEST.tsv, archive by archive,
// and for the encrypted archives PASSWORDS.tsv and MANIFEST-with-passwords.tsv.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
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
  std::string folder;  // where the manifest and the archive lie
  std::string name;
  int exitCode = 0;
  std::vector<ManifestRow> rows;
};

// How test names and messages show an archive.
inline void PrintTo(const ManifestArchive& a, std::ostream* out) { *out << a.name; }

inline std::string ManifestParamName(const ::testing::TestParamInfo<ManifestArchive>& info) {
  std::string name;
  for (const char c : info.param.name) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return name;
}

// Archives in file order; empty when the manifest cannot be read.
inline std::vector<ManifestArchive> ReadRarManifest(const std::string& folder,
                                                    const std::string& file = "MANIFEST.tsv") {
  std::ifstream in(folder + "/" + file, std::ios::binary);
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
    if (archives.empty() || archives.back().name != archive)
      archives.push_back({folder, archive, std::stoi(exitCode), {}});
    if (kind != "none") archives.back().rows.push_back({kind, path, std::stoull(size), sha});
  }
  return archives;
}

// Archive name to password.
inline std::map<std::string, std::string> ReadRarPasswords(const std::string& folder) {
  std::ifstream in(folder + "/PASSWORDS.tsv", std::ios::binary);
  std::map<std::string, std::string> passwords;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) passwords[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return passwords;
}

}  // namespace zi::test

namespace zi::test {

// One row of rar-comments/COMMENTS.tsv: what the maker's library returns from
// RAROpenArchiveEx with a 64 KiB comment buffer.
struct ExpectedComment {
  std::string archive;  // a name in rar-comments/, or ../rar/ and a name
  unsigned int state = 0;
  unsigned int size = 0;  // with the terminating zero
  std::string firstLine;
};

inline std::vector<ExpectedComment> ReadCommentTable(const std::string& folder) {
  std::ifstream in(folder + "/COMMENTS.tsv", std::ios::binary);
  std::vector<ExpectedComment> rows;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == '\r') line.pop_back();  // the file's lines end in CR LF
    std::istringstream fields(line);
    std::string archive, state, size, first;
    std::getline(fields, archive, '\t');
    std::getline(fields, state, '\t');
    std::getline(fields, size, '\t');
    std::getline(fields, first, '\t');
    rows.push_back(
        {archive, static_cast<unsigned int>(std::stoul(state)), static_cast<unsigned int>(std::stoul(size)), first});
  }
  return rows;
}

}  // namespace zi::test
