// StartPlan.cpp — the /dir check and the plan of a start.
#include "install/core/start/StartPlan.h"

#include "common/core/FolderRules.h"
#include "common/core/project/InstallScope.h"
#include "install/core/start/ProductVersion.h"
#include "install/core/start/VersionMessages.h"

namespace zi {
namespace {

// Turns the switches, the install script's records and what is already installed into one
// StartPlan, which names the next step, the folder it uses, and the exit code and message when the
// start ends. PlanStart works through its checks in a fixed order and returns at the first that
// settles the matter: a bad /dir, the full wizard, an unread script, uninstall, missing support
// files, an installed product, and last a fresh install. OverInstalled takes over when a quiet or
// passive start finds the product present. Endings with a message go through Ending, which leaves
// the plan's Location empty.
StartPlan Ending(ExitCode exit, const String& message) { return {StartStep::End, {}, exit, message}; }

// A quiet or passive start over an installed product.
StartPlan OverInstalled(const InstallSwitches& switches, const InstallerRecords& records,
                        const InstalledProduct& installed) {
  const String& product = records.Application.ApplicationName;
  // An upgrade goes to the folder the product already occupies, so a /dir that passed its check in
  // PlanStart does not move it. The plan is built ahead of the switch because two cases return it:
  // an older installed version, and a newer one with AllowDowngrade.
  const StartPlan upgrade{StartStep::Upgrade, NormalInstallFolder(installed.Folder), ExitCode::Success, {}};
  // The records are passed where CompareInstalled takes an InstallScript, so both sides of the
  // comparison are display versions: the one noted at install time and the one this installer
  // carries.
  switch (CompareInstalled(installed, records)) {
    case InstalledVersion::Older:
      return upgrade;
    case InstalledVersion::Same:
      // Leaves the switch for the shared return at the end of the function, the plan for an equal
      // version.
      break;
    case InstalledVersion::Newer:
      // A permitted downgrade is planned as the same Upgrade step in the same folder; nothing in
      // the plan tells the two apart.
      if (switches.AllowDowngrade) return upgrade;
      // A refused downgrade and an equal version both end with AlreadyInstalled, so a script that
      // looks at the exit code alone cannot distinguish them; the message does.
      return Ending(ExitCode::AlreadyInstalled,
                    NewerInstalled(product, installed.Version, records.PublishDetails[DisplayVersionRow]));
  }
  return Ending(ExitCode::AlreadyInstalled, product + u" is already installed; nothing was changed.");
}

}  // namespace

std::optional<String> InstallFolderProblem(const String& folder, std::int32_t applicationSize, const DriveQuery& drives,
                                           const ProtectedFolders& protectedFolders, const FileSystem& files) {
  // The checks run from the folder's name to the disk, and the first that fails supplies the
  // message. The name rules come first, so the file lookup and the drive query below see a folder
  // that those rules accept.
  if (const auto refusal = CheckInstallFolder(folder, protectedFolders)) return InstallFolderMessage(folder, *refusal);
  // The lookup uses the normalised path, while the message quotes the folder as the user typed it.
  if (files.FileExists(NormalInstallFolder(folder))) return u"\"" + folder + u"\" is a file, not a folder.";
  const LocationView view = DescribeLocation(folder, applicationSize, drives);
  // The location page's verdict is reused here as the end of a sentence, so the folder in quotes
  // goes before it and a full stop after it.
  if (!view.Favourable) return u"\"" + folder + u"\": " + view.Verdict + u".";
  return std::nullopt;
}

InstalledVersion CompareInstalled(const InstalledProduct& installed, const InstallScript& script) {
  const auto order = CompareVersions(installed.Version, script.PublishDetails[DisplayVersionRow]);
  // Just the sign of the order counts. If the installed version sorts before the carried one,
  // order is below zero and the result is Older; above zero gives Newer, and zero gives Same, even
  // if the two texts differ in spelling.
  return order < 0 ? InstalledVersion::Older : order > 0 ? InstalledVersion::Newer : InstalledVersion::Same;
}

bool WizardOffersScope(const InstallSwitches& switches, const InstallScript& script, bool installed) {
  // Each condition can hide the choice by itself. For example, a project that leaves the scope to
  // the user still shows no choice in a passive start, or when the product is already installed.
  return ParseInstallScope(script.Options.InstallScope) == InstallScope::Choose && switches.Ui == UiLevel::Full &&
         !switches.Scope && !switches.Uninstall && !installed;
}

String ProposedLocation(const String& programs, const InstallScript& script) {
  // No separator is added between the two parts here, so a change to CollapseBackslashes or to the
  // form of PathName can affect where the product folder begins. The joined path is normalised as
  // a whole afterwards.
  return NormalInstallFolder(CollapseBackslashes(programs) + script.Application.PathName);
}

StartPlan PlanStart(const InstallSwitches& switches, const InstallerRecords& records,
                    const std::optional<InstalledProduct>& installed, const ProtectedFolders& folders,
                    const DriveQuery& drives, const FileSystem& files) {
  const String& product = records.Application.ApplicationName;
  // A folder from /dir wins over the proposed one. Both are normalised, so the wizard and a quiet
  // install receive the location in the same form.
  const String location =
      switches.Folder ? NormalInstallFolder(*switches.Folder) : ProposedLocation(folders.ProgramFiles, records);
  // This stands ahead of the test for the full wizard, so an unusable /dir ends that start too
  // instead of opening the wizard on it. An uninstall is exempt because it installs nothing into
  // the folder.
  if (switches.Folder && !switches.Uninstall) {
    if (const auto problem = InstallFolderProblem(*switches.Folder, records.AppicationSize, drives, folders, files)) {
      return Ending(ExitCode::BadArguments, u"The folder given by /dir cannot be used: " + *problem);
    }
  }
  // From here on just quiet and passive starts remain. A full start leaves with the Wizard step
  // whether or not the script was read, the product is installed or an uninstall was asked for, so
  // the tests below do not act on it.
  if (switches.Ui == UiLevel::Full) return {StartStep::Wizard, location, ExitCode::Success, {}};
  // Must come before the branches below, which rely on the script for the product's name, its
  // version and its folder.
  if (!records.ScriptRead) return Ending(ExitCode::Fatal, records.ErrorMessage);
  // Tested before the installed product is compared; in the other order, an uninstall switch over
  // an older version would be planned as an upgrade. It also precedes the support file test, so
  // missing support files do not stop a removal.
  if (switches.Uninstall) {
    if (!installed) return Ending(ExitCode::UnknownProduct, product + u" is not installed, so nothing was removed.");
    // The location stays empty: the plan tells the caller to uninstall, and the folder has to come
    // from the installed product.
    return {StartStep::Uninstall, {}, ExitCode::Success, {}};
  }
  // Stops both an upgrade and a fresh install, which is why it stands before the test for an
  // installed product.
  if (records.SupportFilesMissing) return Ending(ExitCode::Fatal, records.ErrorMessage);
  if (installed) return OverInstalled(switches, records, *installed);
  // The script's own folder name, from an installer compiled before the compile checked it.
  if (const auto refusal = CheckInstallFolder(location, folders)) {
    // Ends with Fatal, where a bad /dir ends with BadArguments: a folder given on the command line
    // has already been through the same rules above, so a refusal here concerns the script's own
    // folder.
    return Ending(ExitCode::Fatal, u"The install folder cannot be used: " + InstallFolderMessage(location, *refusal));
  }
  // Reached when the product is absent, the script and support files are there and the folder
  // rules accept the location.
  return {StartStep::Install, location, ExitCode::Success, {}};
}

}  // namespace zi
