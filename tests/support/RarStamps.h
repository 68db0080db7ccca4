// RarStamps.h — stored times and attributes of corpus entries, read from the archives' bytes by hand
// (not by the reader under test): what every extraction must give back.
#pragma once

#include <cstdint>

namespace zi::test {

struct StampRow {
  const char* archive;
  const char* path;                // '/' between folders
  std::uint64_t modified;          // FILETIME ticks (UTC; the RAR 4 MS-DOS times read in UTC)
  std::uint32_t nanoseconds;       // below one tick
  std::uint64_t created, accessed;  // 0: not stored
  std::uint32_t unixMode;          // natively, for entries made on Unix; 0 for Windows entries
  bool readOnly;                   // natively: no write permission
  std::uint32_t windowsAttributes;  // under Windows, of read-only, hidden, system, archive; 0: not checked
};

// RAR 5 Unix times with nanoseconds (the maker's archiver); RAR 5 FILETIMEs with Windows
// attributes; RAR 4 MS-DOS times with the extended time field (odd seconds, 100-ns fractions,
// creation and access times); a folder stored after the file inside it.
inline constexpr StampRow kStampRows[] = {
    {"app_rar5.rar", "App.exe", 134418031559137439, 97, 0, 0, 0644, false, 0},
    {"app_rar5.rar", "Bin/Notepad.exe", 134418031559113684, 80, 0, 0, 0644, false, 0},
    {"app_rar5.rar", "Bin", 134418031559078536, 37, 0, 0, 0755, false, 0},
    {"test_read_format_rar5_fileattr.rar", "readonly.txt", 132019069956432802, 0, 0, 0, 0, true, 0x21},
    {"test_read_format_rar5_fileattr.rar", "hidden.txt", 132019070072074610, 0, 0, 0, 0, false, 0x22},
    {"test_read_format_rar5_fileattr.rar", "system.txt", 132019070139738982, 0, 0, 0, 0, false, 0x24},
    {"test_read_format_rar5_fileattr.rar", "ro_hidden.txt", 132019105326327210, 0, 0, 0, 0, true, 0x23},
    // A folder's read-only attribute is not given back (see docs/rar-library.md).
    {"test_read_format_rar5_fileattr.rar", "dir_readonly", 132019070220815500, 0, 0, 0, 0, false, 0x10},
    {"test_read_format_rar5_fileattr.rar", "dir_hidden", 132019070248070266, 0, 0, 0, 0, false, 0x12},
    {"test_read_format_rar5_fileattr.rar", "dir_system", 132019070274186784, 0, 0, 0, 0, false, 0x14},
    {"test_read_format_rar5_fileattr.rar", "dir_rohidden", 132019106373399951, 0, 0, 0, 0, false, 0x12},
    // 2024-03-22 10:59:09.1789180: MS-DOS 0x58765764 (:08), an odd second and 3 bytes of ticks.
    {"test_read_format_rar4_encrypted.rar", "a.txt", 133555787491789180, 0, 0, 0, 0, false, 0x20},
    // 2011-06-26 14:53:46: no extended modification time; creation and access from their own MS-DOS times.
    {"test_read_format_rar.rar", "test.txt", 129535736260000000, 0, 129535736260000000, 129535736260000000, 0644,
     false, 0},
    // 2011-06-26 14:59:07, all three times with the odd second.
    {"test_read_format_rar.rar", "testdir/test.txt", 129535739470000000, 0, 129535739470000000, 129535739470000000,
     0644, false, 0},
    {"test_read_format_rar.rar", "testdir", 129535739470000000, 0, 129535739470000000, 129535739490000000, 0755,
     false, 0},
};

}  // namespace zi::test
