// FilesInUse.cpp — look, ask, close: the user decides in the wizard, the command line otherwise.
#include "install/core/run/FilesInUse.h"

#include "install/core/texts/InstallerTexts.h"

namespace zi {
namespace {

// Deals with applications that hold a run's files before those files are replaced or removed.
// FreeFilesInUse looks for them, logs their names and then closes them, asks the user or goes on,
// as the policy says. Close acts on what Holding found last, so the look has to come first.
String Joined(const StringList& names) {
  String text;
  for (const String& name : names) text += (text.empty() ? u"" : u", ") + name;
  return text;
}

void CloseAll(ApplicationsInUse& applications, RunLog& log) {
  log.Add(applications.Close() ? String(u"Closed them.")
                               : String(u"Some did not close: their files wait for the next restart."));
}

}  // namespace

String InUseQuestionText(const StringList& applications, bool install) {
  String list;
  for (const String& name : applications) list += u"    " + name + u"\r";
  return Text(install ? TextId::FilesInUseInstall : TextId::FilesInUseUninstall, {list});
}

bool FreeFilesInUse(const StringList& files, bool install, ApplicationsInUse& applications, const InUsePolicy& policy,
                    RunLog& log) {
  if (files.empty()) return true;
  for (;;) {
    const StringList holding = applications.Holding(files);
    if (holding.empty()) return true;
    log.Add(String(install ? u"Files to replace" : u"Files to remove") + u" are in use by: " + Joined(holding));
    // With nobody to ask, the result is true whether or not anything was closed: files in use do
    // not stop such a run.
    if (!policy.Ask) {
      if (policy.CloseApplications) CloseAll(applications, log);
      return true;
    }
    switch (policy.Ask(InUseQuestionText(holding, install))) {
      case InUseChoice::Continue:
        CloseAll(applications, log);
        return true;
      case InUseChoice::TryAgain:
        // Goes back to Holding, so applications closed in the meantime drop out of the next
        // question.
        continue;
      case InUseChoice::Cancel:
        log.Add(u"The user cancelled rather than close them.");
        return false;
    }
  }
}

}  // namespace zi
