// RunLog.h — what an install or uninstall did, a line per step with the local time of it,
// for administrators: the /log file, by default in the temporary folder.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "common/core/Text.h"

namespace zi {

class RunLog {
 public:
  using Clock = std::function<std::time_t()>;
  explicit RunLog(Clock clock = [] { return std::time(nullptr); }) : clock_(std::move(clock)) {}

  void Add(const String& text) { lines_.push_back({clock_(), text}); }
  // The texts alone, in order.
  StringList Texts() const;
  // UTF-8, "YYYY-MM-DD hh:mm:ss  text" in local time, lines ended by CR LF.
  std::string Text() const;

 private:
  struct Line {
    std::time_t when;
    String text;
  };
  Clock clock_;
  std::vector<Line> lines_;
};

// "<temporary folder>\<uninstall key> Install.log", or "... Uninstall.log"; "Zolta Installer"
// stands for a key not read yet.
String DefaultLogPath(const String& temporaryFolder, const String& uninstallKey, bool install);

}  // namespace zi
