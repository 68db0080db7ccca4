// LocationPage.cpp — well-formedness, drive figures and the verdict of the location page.
#include "install/core/wizard/LocationPage.h"

#include <cmath>

#include "common/core/FolderRules.h"

namespace zi {
namespace {

String FigureLines(const String (&figures)[4]) {
  String text;
  for (const String& figure : figures) {
    if (!text.empty()) text += u"\r\r";
    text += figure + u"\tMb";
  }
  return text;
}

bool IsWellFormed(const String& location) {
  return location.size() >= 3 && location[1] == u':' && location[2] == u'\\';
}

}  // namespace

String DriveRootOf(const String& location) {
  const auto d = static_cast<unsigned>((location.empty() ? 0 : location[0]) - 64u) % 256u;
  if (d == 0) return {};
  return String(1, static_cast<char16_t>(d + 64)) + u":\\";
}

std::int64_t Megabytes(std::int64_t bytes) {
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(bytes) / 1000.0 / 1000.0));
}

LocationView DescribeLocation(const String& location, std::int32_t applicationSize, const DriveQuery& query) {
  if (!IsWellFormed(location)) return {FigureLines({u"?", u"?", u"?", u"?"}), u"Unable To Find Drive Details", false};
  const String root = DriveRootOf(location);
  const DriveBytes drive = query(root);
  const std::int64_t total = Megabytes(drive.Total);
  const std::int64_t free = Megabytes(drive.FreeToCaller);
  const std::int64_t after = free - applicationSize;
  LocationView view{
      FigureLines({DecimalText(total), DecimalText(free), DecimalText(applicationSize), DecimalText(after)}),
      {},
      after > 10};
  if (view.Favourable) {
    view.Verdict = u"Software Will Be Installed To " + CollapseBackslashes(location + u"\\");
  } else if (drive.Total < 0 || drive.FreeToCaller < 0) {
    // A query that failed is no figure of free space: the drive is not there (or has no disk in it).
    view.Verdict = u"Cannot Install Software To This Drive - Drive " + (root.empty() ? location.substr(0, 3) : root) +
                   u" Was Not Found";
  } else {
    view.Verdict = u"Cannot Install Software To This Drive - Not Enough Drive Space";
  }
  return view;
}

LocationView DescribeInstallLocation(const String& location, std::int32_t applicationSize, const DriveQuery& query,
                                     const ProtectedFolders& protectedFolders) {
  if (const auto refusal = CheckInstallFolder(location, protectedFolders)) {
    return {FigureLines({u"?", u"?", u"?", u"?"}), InstallFolderVerdict(*refusal), false};
  }
  return DescribeLocation(location, applicationSize, query);
}

}  // namespace zi
