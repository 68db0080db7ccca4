// LocationPage.cpp — well-formedness, drive figures and the verdict of the location page.
#include "install/core/wizard/LocationPage.h"

#include <algorithm>
#include <cmath>

#include "common/core/FolderRules.h"
#include "install/core/texts/InstallerTexts.h"

namespace zi {
namespace {

// The two carriage returns leave a blank line between entries, the same spacing as in
// kLocationColons, so the columns stay level. An entry holds at least its tab, so an empty text
// can only mean the first one.
String FigureLines(const String (&figures)[4]) {
  const String unit = Text(TextId::Megabytes);
  String text;
  for (const String& figure : figures) {
    if (!text.empty()) text += u"\r\r";
    text += figure + u"\t" + unit;
  }
  return text;
}

// The lines of a column, blank ones left out.
StringList ColumnLines(StringView column) {
  StringList lines;
  size_t start = 0;
  while (start < column.size()) {
    // Without a further carriage return, find gives npos and min cuts it to the column's size;
    // start then passes the end and the loop stops. For "a\r\rb" the stretches are 0 to 1, 2 to 2
    // (blank, skipped) and 3 to 4.
    const size_t end = std::min(column.find(u'\r', start), column.size());
    if (end > start) lines.emplace_back(column.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The page's verdict for a folder that the rule for install folders refuses.
String RefusalVerdict(InstallFolderRefusal refusal) {
  constexpr std::pair<InstallFolderRefusal, TextId> kVerdicts[] = {
      {InstallFolderRefusal::NotFullPath, TextId::UnableToFindDrive},
      {InstallFolderRefusal::BadName, TextId::FolderNameRefused},
      {InstallFolderRefusal::DeviceName, TextId::FolderIsDevice},
      {InstallFolderRefusal::DriveRoot, TextId::FolderIsDriveRoot},
      {InstallFolderRefusal::WindowsFolder, TextId::FolderInWindows},
      {InstallFolderRefusal::ProgramFiles, TextId::FolderIsProgramFiles},
  };
  for (const auto& [which, verdict] : kVerdicts) {
    if (which == refusal) return Text(verdict);
  }
  // A refusal without a row in the table still gets a verdict, the one for NotFullPath.
  return Text(TextId::UnableToFindDrive);
}

// The size is tested first, so the indexing stays in range. The first character is not checked
// here.
bool IsWellFormed(const String& location) {
  return location.size() >= 3 && location[1] == u':' && location[2] == u'\\';
}

}  // namespace

String LocationCaptions() { return Text(TextId::LocationCaptions); }

String DriveRootOf(const String& location) {
  // Unsigned arithmetic wraps below 64 and keeps the remainder well defined. "C" is 67, so d is 3
  // and the root "C:\"; "@" is 64, so d is 0 and the root is empty.
  const auto d = static_cast<unsigned>((location.empty() ? 0 : location[0]) - 64u) % 256u;
  if (d == 0) return {};
  return String(1, static_cast<char16_t>(d + 64)) + u":\\";
}

std::int64_t Megabytes(std::int64_t bytes) {
  // 2,500,000 bytes give 2 and 3,500,000 give 4; the -1 of a failed query rounds to 0.
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(bytes) / 1000.0 / 1000.0));
}

String SpokenFigures(const String& figures) {
  const StringList captions = ColumnLines(LocationCaptions()), values = ColumnLines(figures);
  String spoken;
  // Captions and figures pair by position, as ColumnLines drops the blank lines of both; the
  // shorter list ends the pairing.
  for (size_t i = 0; i < std::min(captions.size(), values.size()); ++i) {
    String value = values[i];
    std::replace(value.begin(), value.end(), u'\t', u' ');
    if (!spoken.empty()) spoken += u", ";
    spoken += captions[i] + u": " + value;
  }
  return spoken;
}

LocationView DescribeLocation(const String& location, std::int32_t applicationSize, const DriveQuery& query) {
  if (!IsWellFormed(location)) return {FigureLines({u"?", u"?", u"?", u"?"}), Text(TextId::UnableToFindDrive), false};
  const String root = DriveRootOf(location);
  const DriveBytes drive = query(root);
  const std::int64_t total = Megabytes(drive.Total);
  const std::int64_t free = Megabytes(drive.FreeToCaller);
  // Both are in megabytes; the result goes below zero when the application is larger than the free
  // space.
  const std::int64_t after = free - applicationSize;
  LocationView view{
      FigureLines({DecimalText(total), DecimalText(free), DecimalText(applicationSize), DecimalText(after)}),
      {},
      after > 10};
  // More than 10 must remain: 61 free for a size of 50 leaves 11 and passes, 60 leaves 10 and does
  // not.
  if (view.Favourable) {
    view.Verdict = Text(TextId::WillBeInstalledTo, {CollapseBackslashes(location + u"\\")});
  } else if (drive.Total < 0 || drive.FreeToCaller < 0) {
    // A query that failed is no figure of free space: the drive is not there (or has no disk in it).
    view.Verdict = Text(TextId::DriveNotFound, {root.empty() ? location.substr(0, 3) : root});
  } else {
    view.Verdict = Text(TextId::NotEnoughSpace);
  }
  return view;
}

// WizardFlow::LocationChanged enables Apply from Favourable, so a refusal here also disables the
// button.
LocationView DescribeInstallLocation(const String& location, std::int32_t applicationSize, const DriveQuery& query,
                                     const ProtectedFolders& protectedFolders) {
  if (const auto refusal = CheckInstallFolder(location, protectedFolders)) {
    return {FigureLines({u"?", u"?", u"?", u"?"}), RefusalVerdict(*refusal), false};
  }
  return DescribeLocation(location, applicationSize, query);
}

}  // namespace zi
