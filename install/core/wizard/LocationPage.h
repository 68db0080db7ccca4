// LocationPage.h — the location page's drive figures and verdict for a location text.
#pragma once

#include <cstdint>
#include <functional>

#include "common/core/InstallFolderRule.h"
#include "common/core/Text.h"

namespace zi {

// The figures' captions in the current language, and the column of colons between them and the figures.
String LocationCaptions();
inline constexpr char16_t kLocationColons[] = u":\r\r:\r\r:\r\r:\r";

// Bytes of a drive as the system reports them; -1 for a query that failed.
struct DriveBytes {
  std::int64_t Total = -1;
  std::int64_t FreeToCaller = -1;
};

// Queries the drive whose root is given ("C:\"; empty for the current drive).
using DriveQuery = std::function<DriveBytes(const String& root)>;

struct LocationView {
  String Figures;  // four "figure<TAB>Mb" entries (the unit in the current language) joined by two carriage returns
  String Verdict;
  bool Favourable;  // green verdict and Apply enabled; red and disabled otherwise
};

// The root queried for a location: its first character's code minus 64, modulo
// 256, back to a letter, then ":\"; "a" thus names drive A like "A".
String DriveRootOf(const String& location);

// Whole units of 1,000,000 bytes, nearest, ties to even; a failed query gives 0.
std::int64_t Megabytes(std::int64_t bytes);

// The figures each after its caption, on one line ("Total Disk Space: 500 Mb, ..."): the three columns the page
// draws, read as one.
String SpokenFigures(const String& figures);

LocationView DescribeLocation(const String& location, std::int32_t applicationSize, const DriveQuery& query);

// DescribeLocation for a location that the one rule for install folders takes; a refused one
// gets no figures and the rule's verdict, and its drive is not queried.
LocationView DescribeInstallLocation(const String& location, std::int32_t applicationSize, const DriveQuery& query,
                                     const ProtectedFolders& protectedFolders);

}  // namespace zi
