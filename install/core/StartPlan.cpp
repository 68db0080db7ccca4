// StartPlan.cpp — the /dir check and the plan of a start.
#include "install/core/StartPlan.h"

#include "common/core/FolderRules.h"

namespace zi {
namespace {

// Decides what a start does: open the wizard, install, uninstall, or end with an exit code and a
// message. PlanStart makes its tests in a fixed order and the first that applies settles the plan.
// A folder given for an install must first pass InstallFolderProblem, which checks its form, then
// its characters and levels, then its drive.
constexpr StringView kForbiddenInFolders = u"<>:\"|?*";

bool HasForbiddenCharacter(const String& folder) {
  // Starts at 2 to pass over the drive's own colon, so "C:\Apps" is accepted and "C:\a:b" is not.
  for (size_t i = 2; i < folder.size(); ++i) {
    if (folder[i] < 32 || kForbiddenInFolders.find(folder[i]) != StringView::npos) return true;
  }
  return false;
}

bool HasDotLevel(const String& folder) {
  for (const StringView level : PathLevels(folder)) {
    if (level == u"." || level == u"..") return true;
  }
  return false;
}

StartPlan Ending(ExitCode exit, const String& message) { return {StartStep::End, {}, exit, message}; }

}  // namespace

std::optional<String> InstallFolderProblem(const String& folder, std::int32_t applicationSize,
                                           const DriveQuery& drives) {
  // The length comes first because the other tests read characters 0 to 2. "C:\" passes; "C:Apps",
  // "C:/Apps" and "\\server\share" do not.
  const bool full = folder.size() >= 3 && folder[1] == u':' && folder[2] == u'\\' &&
                    ((folder[0] >= u'A' && folder[0] <= u'Z') || (folder[0] >= u'a' && folder[0] <= u'z'));
  if (!full) return u"\"" + folder + u"\" is not a full path such as C:\\Program Files\\Application.";
  if (HasForbiddenCharacter(folder) || HasDotLevel(folder)) {
    return u"\"" + folder + u"\" is not a folder name Windows accepts.";
  }
  const LocationView view = DescribeLocation(folder, applicationSize, drives);
  if (!view.Favourable) return u"\"" + folder + u"\": " + view.Verdict + u".";
  return std::nullopt;
}

StartPlan PlanStart(const InstallSwitches& switches, const InstallerRecords& records, bool installed,
                         const String& programFilesFolder, const DriveQuery& drives) {
  const String& product = records.Application.ApplicationName;
  const String location =
      switches.Folder.value_or(CollapseBackslashes(programFilesFolder) + records.Application.PathName);
  // Checked ahead of the wizard, so a bad folder ends that start as well. An uninstall skips the
  // check, as its plan carries no folder.
  if (switches.Folder && !switches.Uninstall) {
    if (const auto problem = InstallFolderProblem(*switches.Folder, records.AppicationSize, drives)) {
      return Ending(ExitCode::BadArguments, u"The folder given by /dir cannot be used: " + *problem);
    }
  }
  // The wizard opens even when the script was not read or the product is installed; the tests
  // below settle only starts without it.
  if (switches.Ui == UiLevel::Full) return {StartStep::Wizard, location, ExitCode::Success, {}};
  if (!records.ScriptRead) return Ending(ExitCode::Fatal, records.ErrorMessage);
  if (switches.Uninstall) {
    if (!installed) return Ending(ExitCode::UnknownProduct, product + u" is not installed, so nothing was removed.");
    return {StartStep::Uninstall, {}, ExitCode::Success, {}};
  }
  // Comes after the uninstall branch, so missing support files do not keep an uninstall from being
  // planned.
  if (records.SupportFilesMissing) return Ending(ExitCode::Fatal, records.ErrorMessage);
  if (installed) return Ending(ExitCode::AlreadyInstalled, product + u" is already installed; nothing was changed.");
  return {StartStep::Install, location, ExitCode::Success, {}};
}

}  // namespace zi
