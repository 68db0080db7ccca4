// RunLog.cpp — stamping and writing out the run's lines.
#include "install/core/run/RunLog.h"

#include <cstdio>

#include "common/core/LocalTime.h"

namespace zi {

// Hands out the collected lines as bare texts or as the stamped text of the log file, and builds
// that file's default path; times are kept raw and turned into local time only when written out.
StringList RunLog::Texts() const {
  StringList texts;
  for (const Line& l : lines_) texts.push_back(l.text);
  return texts;
}

std::string RunLog::Text() const {
  std::string text;
  for (const Line& l : lines_) {
    const std::tm t = ToLocalTime(l.when);
    char stamp[80];
    // tm counts years from 1900 and months from 0: 124 and 2 print as 2024-03.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d  ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    text += stamp + ToUtf8(l.text) + "\r\n";
  }
  return text;
}

String DefaultLogPath(const String& temporaryFolder, const String& uninstallKey, bool install) {
  const String folder =
      temporaryFolder.empty() || temporaryFolder.back() == u'\\' ? temporaryFolder : temporaryFolder + u"\\";
  const String name = uninstallKey.empty() ? u"Zolta Installer" : uninstallKey;
  return folder + name + (install ? u" Install.log" : u" Uninstall.log");
}

}  // namespace zi
