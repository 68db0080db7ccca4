// RunSetup.cpp — the paced stages of the run over the 33 slots of each table.
#include "install/core/RunSetup.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/core/FileError.h"
#include "common/core/FolderRules.h"
#include "install/core/InstallRecord.h"
#include "install/core/RunMessages.h"

namespace zi {
namespace {

// Carries out one install or uninstall and reports it to the view. Execute checks the script's
// names, then Install or Uninstall does the file work, and a run that gets through it goes on to
// RunStages, which walks the slots of the icon, group and association tables. A failure thrown on
// the way ends in Fail, which stores its message in the records. The file and slot steps build
// their paths from installFolder_, so it must be set before them.
struct StageTexts {
  const char16_t* Install;
  const char16_t* Uninstall;
  int Base;
  int StepPause;
};

// The 33 slots give i from 0 to 32, so Base + 2 * i moves the bar from 1000 to 1064, the Base of
// the next stage. The last stage ends at 1192 + 64 = 1256.
constexpr StageTexts kDesktopStage{u"Creating Desktop Icons...", u"Removing Desktop Icons...", 1000, 10};
constexpr StageTexts kGroupStage{u"Creating Program Groups...", u"Removing Program Groups...", 1064, 10};
constexpr StageTexts kAssociationStage{u"Registering Components...", u"Unregistering Components...", 1128, 20};
constexpr StageTexts kFinalStage{u"Finalising Installation...", u"Finalising Uninstallation...", 1192, 10};

// A failure that ends the run on the failed page.
struct RunFailure {
  String Message;
};

// Nearest whole number, ties to the even neighbour.
int ExtractionProgress(std::uint64_t done, std::uint64_t total) {
  // 1 of 2000 gives 0.5 and so 0; 3 of 2000 gives 1.5 and so 2. A total of 0 must be ruled out by
  // the caller, as OnExtractProgress does.
  return static_cast<int>(std::nearbyint(1000.0 / static_cast<double>(total) * static_cast<double>(done)));
}

class Run {
 public:
  Run(bool install, RunContext& context) : install_(install), c_(context) {}

  void Execute() {
    c_.Flags.LeaveWithoutPrompt = true;
    try {
      // These names become the record's file name and a registry key, so they are checked before a
      // folder is made or a file removed.
      if (const auto problem = UnsafeScriptNames(c_.Records)) throw RunFailure{*problem};
      install_ ? Install() : Uninstall();
    } catch (const RunFailure& failure) {
      Fail(failure.Message);
    } catch (const FileError& error) {
      Fail(error.Message());
    } catch (const SystemError& error) {
      Fail(error.Message());
    }
  }

 private:
  const SlotLists& Items() const { return c_.Records.Items; }

  void Fail(const String& message) {
    // Stored before Finished is called, so the text is already there when the view reacts.
    c_.Records.ErrorMessage = message;
    c_.View.Finished(false);
  }

  void Install() {
    c_.View.Status(kPreparingToInstall);
    c_.Pace.Pause(1000);
    installFolder_ = CollapseBackslashes(c_.Location);
    ForceFolder(installFolder_, c_.Files);
    const std::optional<String> extractError =
        c_.Archive.Extract(installFolder_, [this](const ExtractProgress& p) { OnExtractProgress(p); });
    const String uninstaller = installFolder_ + u"\\" + kUninstallerName;
    // The uninstaller is copied even after a failed extraction. Both results are judged only once
    // Cancel is switched off, the extraction's first, so its message wins when both fail.
    const bool copied = c_.Files.CopyFileOver(c_.RunningExecutable, uninstaller);
    c_.View.CancelEnabled(false);
    if (extractError) throw RunFailure{ExtractionFailed(*extractError)};
    if (!copied) throw RunFailure{UninstallerCopyFailed(uninstaller)};
    // A cancel request is acted on here, after the extraction and the copy. A failure of either
    // takes precedence over it.
    if (c_.Flags.CancelRequested) return CancelPath();
    RunStages();
  }

  void OnExtractProgress(const ExtractProgress& p) {
    // Once a cancel is requested the status and bar stand still, and the pauses are dropped too,
    // so the rest of the extraction is not slowed.
    if (c_.Flags.CancelRequested) return;
    c_.View.Status(kInstallingFile + installFolder_ + u"\\" + p.FileName);
    if (p.ArchiveBytesTotal != 0) c_.View.Progress(ExtractionProgress(p.ArchiveBytesDone, p.ArchiveBytesTotal));
    c_.Pace.Pause(2);
  }

  void CancelPath() {
    c_.View.Status(kCancelling);
    c_.Pace.Pause(2000);
    Sweep(kProgressMax);
    c_.Records.ErrorMessage = kSetupCancelled;
    c_.Pace.Pause(2000);
    c_.View.Finished(false);
  }

  void Uninstall() {
    c_.Flags.NotInstalled = false;
    const String record = InstallRecordPath(c_.WindowsFolder, c_.Records.Application.UninstallKey);
    const std::optional<String> folder = ReadInstallRecord(c_.Files, record);
    if (folder) installFolder_ = *folder;
    c_.Flags.NotInstalled = !folder;
    c_.View.Status(kPreparingToUninstall);
    c_.View.CancelEnabled(false);
    c_.Pace.Pause(1000);
    if (c_.Flags.NotInstalled) return NotInstalledPath();

    c_.View.Status(kRemovingProgramFiles);
    RemoveProgramFiles();
    Sweep(1000);
    c_.View.CancelEnabled(false);
    RunStages();
  }

  void NotInstalledPath() {
    for (int v = 0; v <= 40; ++v) {
      c_.View.Progress(v);
      c_.Pace.Pause(20);
    }
    c_.Records.ErrorMessage = kSoftwareNotInstalled;
    c_.Pace.Pause(2000);
    c_.View.Finished(false);
  }

  // Deletes what the archive lists, the uninstaller, then the folders left empty, deepest first.
  void RemoveProgramFiles() {
    // A set, because many entries share the same parent folders and each needs removing once.
    std::set<String> folders;
    const bool listed = c_.Archive.List([&](const ListedEntry& entry) {
      // A name that leads out of the install folder would delete something elsewhere, so the entry
      // is passed over.
      if (!StaysInsideFolder(entry.FileName)) return;
      const String path = installFolder_ + u"\\" + entry.FileName;
      if (entry.IsFolder) {
        folders.insert(path);
      } else {
        c_.Files.RemoveFile(path);
      }
      // Collects the parents as well, since an archive need not list them as entries. For
      // "a\b\c.txt" at is 3, then 1, giving "a\b" and "a". The test at > 0 keeps at - 1 from
      // wrapping round.
      for (size_t at = entry.FileName.find_last_of(u"\\/"); at != String::npos && at > 0;
           at = entry.FileName.find_last_of(u"\\/", at - 1)) {
        folders.insert(installFolder_ + u"\\" + entry.FileName.substr(0, at));
      }
    });
    // Throwing here keeps the run from reaching Finalise, so the install record stays in place.
    if (!listed) {
      throw RunFailure{c_.Records.SupportFilesMissing ? c_.Records.ErrorMessage : String(kListingFailed)};
    }
    c_.Files.RemoveFile(installFolder_ + u"\\" + kUninstallerName);
    std::vector<String> deepestFirst(folders.begin(), folders.end());
    // A subfolder's path is longer than its parent's, so sorting by length alone puts it first,
    // and the parent is empty by the time its turn comes.
    std::sort(deepestFirst.begin(), deepestFirst.end(),
              [](const String& a, const String& b) { return a.size() > b.size(); });
    for (const String& folder : deepestFirst) c_.Files.RemoveEmptyFolder(folder);
    c_.Files.RemoveEmptyFolder(installFolder_);
  }

  void Sweep(int last) {
    for (int v = 0; v <= last; ++v) {
      c_.View.Progress(v);
      // Whole-number division: no pause below 100, 1 from 100 to 199, up to 10 at 1000, so the bar
      // slows as it goes. A sweep to 1000 asks for 4510 milliseconds in all.
      c_.Pace.Pause(v / 100);
    }
  }

  void RunStages() {
    Stage(kDesktopStage, [this](size_t i) { DesktopIconSlot(Items().DesktopIcons[i]); });
    Stage(kGroupStage, [this](size_t i) { ProgramGroupSlot(Items().ProgramGroups[i]); });
    Stage(kAssociationStage, [this](size_t i) { AssociationSlot(Items().Associations[i]); });
    // Written out instead of calling Stage, because Finalise has to run between the opening pause
    // and the steps, which here only move the bar.
    c_.View.Status(install_ ? kFinalStage.Install : kFinalStage.Uninstall);
    c_.Pace.Pause(1000);
    Finalise();
    Steps(kFinalStage, [](size_t) {});
    c_.Pace.Pause(2000);
    c_.View.Finished(true);
  }

  void Stage(const StageTexts& stage, const std::function<void(size_t)>& slotAction) {
    c_.View.Status(install_ ? stage.Install : stage.Uninstall);
    c_.Pace.Pause(1000);
    Steps(stage, slotAction);
  }

  void Steps(const StageTexts& stage, const std::function<void(size_t)>& slotAction) {
    for (size_t i = 0; i < kSlotCount; ++i) {
      slotAction(i);
      c_.View.Progress(stage.Base + 2 * static_cast<int>(i));
      c_.Pace.Pause(stage.StepPause);
    }
  }

  void DesktopIconSlot(const DesktopIcon& s) {
    // An incomplete slot does nothing, but Steps still counts its progress and pause, so the bar
    // moves evenly however few slots are filled.
    if (s.Title.empty() || s.Path.empty()) return;
    const String target = installFolder_ + u"\\" + s.Path;
    install_ ? c_.System.CreateDesktopIcon(target, s.Title) : c_.System.RemoveDesktopIcon(target, s.Title);
  }

  void ProgramGroupSlot(const ProgramGroup& s) {
    if (s.GroupName.empty() || s.Title.empty() || s.Path.empty()) return;
    // Slots that share a group name each ask for its removal, so a group may be asked for again
    // after it has gone.
    if (!install_) return c_.System.RemoveProgramGroup(s.GroupName, installFolder_);
    c_.System.CreateProgramGroup(s.GroupName);
    c_.System.CreateGroupShortcut(s.GroupName, installFolder_ + u"/" + s.Path, s.Title);
  }

  void AssociationSlot(const Association& s) {
    if (s.Ext.empty() || s.Desc.empty() || s.ExeFile.empty() || s.IconFile.empty()) return;
    // Install and uninstall build these two paths the same way, so the removal names what was
    // registered.
    const String exe = installFolder_ + u"/" + s.ExeFile;
    const String icon = installFolder_ + u"/" + s.IconFile;
    install_ ? c_.System.RegisterAssociation(s.Ext, s.Desc, exe, icon)
             : c_.System.UnregisterAssociation(s.Ext, s.Desc, exe, icon);
  }

  void Finalise() {
    const String record = InstallRecordPath(c_.WindowsFolder, c_.Records.Application.UninstallKey);
    if (install_) {
      // The record is written first: if that throws, no uninstall entry is registered for a
      // product that has no record.
      WriteInstallRecord(c_.Files, record, installFolder_);
      c_.System.RegisterUninstall(installFolder_);
    } else {
      c_.Files.RemoveFile(record);
      c_.System.UnregisterUninstall();
    }
  }

  bool install_;
  RunContext& c_;
  String installFolder_;  // the location for an install, the install record's folder for an uninstall
};

}  // namespace

void RunSetup(bool install, RunContext& context) { Run(install, context).Execute(); }

}  // namespace zi
