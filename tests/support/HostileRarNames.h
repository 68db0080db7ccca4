// HostileRarNames.h — entry names an attacker or a careless archiver could store, and where each
// must land; one table for the library natively and under Wine.
#pragma once

#include <string>
#include <vector>

#include "tests/support/RarWriter.h"

namespace zi::test {

struct HostileName {
  const char* stored;   // the entry's name in the archive, UTF-8
  const char* landsAs;  // where its bytes must land below the destination ('/' between levels); null: refused
};

// Device names at every level, with extensions, blanks, any case and superscript digits, get a
// leading "_"; names that climb out or are rooted are refused (ERAR_ECREATE).
inline const std::vector<HostileName>& HostileNames() {
  static const std::vector<HostileName> names = {
      {"aux.txt", "_aux.txt"},
      {"nul", "_nul"},
      {"NUL.txt", "_NUL.txt"},
      {"AUX .txt", "_AUX .txt"},
      {"sub/nul.dat", "sub/_nul.dat"},
      {"sub/COM1.log", "sub/_COM1.log"},
      {"COM\xC2\xB9", "_COM\xC2\xB9"},
      {"conin$", "_conin$"},
      {"CON/x.txt", "_CON/x.txt"},  // a folder level; not NUL, which would meet "_nul" on Windows
      {"Lpt9.tar.gz", "_Lpt9.tar.gz"},
      {"console.txt", "console.txt"},
      {"..\\x", nullptr},
      {".. \\x", nullptr},
      {"/abs", nullptr},
      {"C:x", nullptr},
  };
  return names;
}

// Every name of the table with its own contents ("bytes of " and the name), then a file copy
// and a hard link whose source is "nul": they must copy the "_nul" the archive wrote.
inline std::string HostileNamesArchive() {
  std::vector<Rar5File> files;
  for (const HostileName& n : HostileNames()) files.emplace_back(n.stored, std::string("bytes of ") + n.stored);
  files.push_back(Rar5Link("copy of nul", 5, "nul", 12));
  files.push_back(Rar5Link("com2", 4, "nul", 12));
  return Rar5Archive(Rar5Volume(files));
}

// Where the two references of HostileNamesArchive land, after the table's entries, with the bytes of "nul".
inline constexpr const char* kReferenceLandings[] = {"copy of nul", "_com2"};
inline constexpr const char* kNulBytes = "bytes of nul";

}  // namespace zi::test
