// ProgramStart.cpp — which program the complete page offers, and its start noted in the log.
#include "install/core/wizard/ProgramStart.h"

#include "common/core/FileError.h"
#include "common/core/InstallFolderRule.h"
#include "common/core/project/MainProgram.h"
#include "install/core/run/ManifestFiles.h"

namespace zi {

std::optional<String> OfferedProgram(const InstallScript& script, const RunFlags& flags, const String& location) {
  const String& program = script.Options.MainProgram;
  if (!flags.InstallMode || flags.Passive || !IsMainProgramName(program)) return std::nullopt;
  return NormalInstallFolder(location) + u"\\" + ManifestRelativePath(program);
}

void StartChosenProgram(const String& program, const ProgramStarter& start, const StartReport& report) {
  const std::optional<String> failure = start(program);
  const String outcome = failure ? u"Could not start " + program + u": " + *failure : u"Started " + program;
  report.Log.Add(outcome);
  if (!report.LogFile.empty()) {
    try {
      report.Files.WriteFile(report.LogFile, report.Log.Text());
    } catch (const FileError&) {
      // As for the run's own log: one that cannot be written changes nothing.
    }
  }
  if (failure) report.Ask.Show(MessageKind::Error, outcome);
}

}  // namespace zi
