// FilesInUse.h — before an install replaces or removes files: the applications that hold them,
// and closing them when the user or the command line says so. A file that stays in use is
// replaced or removed at the next restart instead.
#pragma once

#include <functional>

#include "common/core/Text.h"
#include "install/core/run/RunLog.h"

namespace zi {

// The applications that hold files open, as the system finds them.
class ApplicationsInUse {
 public:
  virtual ~ApplicationsInUse() = default;
  // The names of the applications that hold any of files; none when the system cannot tell.
  virtual StringList Holding(const StringList& files) = 0;
  // Asks the applications Holding found last to close, never forcing one that wants to stay
  // (it may hold unsaved work); false when some are still open.
  virtual bool Close() = 0;
};

enum class InUseChoice { Continue, TryAgain, Cancel };

// Asks the user about the applications named: Continue closes them, TryAgain looks again, Cancel
// ends the run.
using InUseQuestion = std::function<InUseChoice(const String& text)>;

// How a run meets applications that hold its files.
struct InUsePolicy {
  InUseQuestion Ask;               // empty without a wizard to ask in: quiet and passive runs
  bool CloseApplications = false;  // /closeapplications: a run that cannot ask closes them
};

// Looks for the applications holding files, which an install replaces (or an uninstall removes),
// and deals with them as policy says; false when the user chose to cancel. A line in log for what
// was found and done.
bool FreeFilesInUse(const StringList& files, bool install, ApplicationsInUse& applications,
                    const InUsePolicy& policy, RunLog& log);

// The question naming the applications.
String InUseQuestionText(const StringList& applications, bool install);

}  // namespace zi
