// RunSetup.cpp — the paced stages of the run: the files, then each step over the 33 slots of its
// list, then the record and the uninstall entry; an uninstall paces the same stages and makes its
// removals after them.
#include "install/core/run/RunSetup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "common/core/EntryNames.h"
#include "common/core/FileError.h"
#include "common/core/FolderRules.h"
#include "common/core/InstallFolderRule.h"
#include "common/core/SystemFile.h"
#include "common/core/TextCompare.h"
#include "install/core/run/InstallRecord.h"
#include "install/core/run/InstallRollback.h"
#include "install/core/run/LinkGuard.h"
#include "install/core/run/ManifestFiles.h"
#include "install/core/run/RunMessages.h"
#include "install/core/run/steps/AssociationStep.h"
#include "install/core/run/steps/DesktopIconStep.h"
#include "install/core/run/steps/GroupShortcutStep.h"
#include "install/core/run/steps/InstallRecordStep.h"
#include "install/core/run/steps/UninstallEntryStep.h"
#include "install/core/start/InstallScriptReader.h"

namespace zi {
namespace {

struct StageTexts {
  TextId Install;
  TextId Uninstall;
  int Base;
  int StepPause;
};

constexpr StageTexts kDesktopStage{TextId::CreatingDesktopIcons, TextId::RemovingDesktopIcons, 1000, 10};
constexpr StageTexts kGroupStage{TextId::CreatingProgramGroups, TextId::RemovingProgramGroups, 1064, 10};
constexpr StageTexts kAssociationStage{TextId::RegisteringComponents, TextId::UnregisteringComponents, 1128, 20};
constexpr StageTexts kFinalStage{TextId::FinalisingInstallation, TextId::FinalisingUninstallation, 1192, 10};

// A failure that ends the run on the failed page.
struct RunFailure {
  String Message;
};

// The user cancelled: the run stops where it is and takes back what it did.
struct Cancelled {};

// Every file an install may write, below its folder: the entries' files and the uninstaller.
StringList FileTargets(const std::vector<ListedEntry>& entries) {
  StringList targets;
  for (const ListedEntry& e : entries) {
    if (!e.IsFolder) targets.push_back(ManifestRelativePath(e.FileName));
  }
  targets.push_back(kUninstallerName);
  return targets;
}

// The screen follows the extraction and the progress sweep at most this often; their last
// state always shows.
constexpr std::int64_t kProgressInterval = 30;

// When the screen was last brought up to date.
class ScreenUpdates {
 public:
  // True, and noted, when the screen is due to be brought up to date at now.
  bool Due(std::int64_t now) {
    if (shownAt_ && now - *shownAt_ < kProgressInterval) return false;
    shownAt_ = now;
    return true;
  }

 private:
  std::optional<std::int64_t> shownAt_;
};

// Nearest whole number, ties to the even neighbour.
int ExtractionProgress(std::uint64_t done, std::uint64_t total) {
  return static_cast<int>(std::nearbyint(1000.0 / static_cast<double>(total) * static_cast<double>(done)));
}

class Run {
 public:
  Run(bool install, RunContext& context)
      : install_(install),
        c_(context),
        steps_{c_.System,
               c_.Files,
               c_.Records.Log,
               c_.Records.Items,
               installFolder_,
               InstallRecordPath(c_.RecordsFolder, c_.Records.Application.UninstallKey),
               c_.Records.PublishDetails[KeyNameRow],
               manifest_,
               previous_},
        icons_(steps_),
        groups_(steps_),
        associations_(steps_),
        record_(steps_),
        entry_(steps_) {}

  void Execute() {
    c_.Flags.LeaveWithoutPrompt = true;
    try {
      if (const auto problem = UnsafeScriptNames(c_.Records)) throw RunFailure{*problem};
      Perform();
    } catch (const RunFailure& failure) {
      Fail(failure.Message);
    } catch (const FileError& error) {
      Fail(error.Message());
    } catch (const SystemError& error) {
      Fail(error.Message());
    }
  }

 private:
  // A cancel takes the cancel path from wherever it stopped the run.
  void Perform() {
    try {
      install_ ? Install() : Uninstall();
    } catch (const Cancelled&) {
      CancelPath();
    }
  }

  // The run's pauses, after which a cancel stops it; the cancel path's own pauses go on.
  void Wait(int milliseconds) {
    c_.Pace.Pause(milliseconds);
    StopIfCancelled();
  }
  void WaitStep(int milliseconds) {
    c_.Pace.PauseStep(milliseconds);
    StopIfCancelled();
  }
  void StopIfCancelled() const {
    if (c_.Flags.CancelRequested && !cancelling_) throw Cancelled{};
  }

  void Fail(const String& message) {
    RollBack();
    c_.Records.ErrorMessage = message;
    Finish(false);
  }

  // Every run ends here: its outcome goes to the log, the log to its file, and the page shows.
  void Finish(bool success) {
    c_.Flags.RestartNeeded = success && leftForRestart_ > 0;
    c_.Flags.Exit = c_.Flags.RestartNeeded     ? ExitCode::RestartRequired
                    : success                  ? ExitCode::Success
                    : c_.Flags.CancelRequested ? ExitCode::UserCancelled
                    : c_.Flags.NotInstalled    ? ExitCode::UnknownProduct
                                               : ExitCode::Fatal;
    Log(Outcome(success));
    if (!c_.LogFile.empty()) {
      try {
        c_.Files.WriteFile(c_.LogFile, c_.Records.Log.Text());
      } catch (const FileError&) {
        // A log that cannot be written never changes the outcome.
      }
    }
    c_.View.Finished(success);
  }

  String Outcome(bool success) const {
    const String what = install_ ? u"Install" : u"Uninstall";
    const String code = u" (exit code " + DecimalText(static_cast<int>(c_.Flags.Exit)) + u")";
    if (c_.Flags.Exit == ExitCode::UserCancelled) return what + u" cancelled" + code + u".";
    if (!success) return what + u" failed" + code + u": " + c_.Records.ErrorMessage;
    if (!c_.Flags.RestartNeeded) return what + u" complete" + code + u".";
    return what + u" complete" + code + u": a restart finishes it; files in use: " + DecimalText(leftForRestart_) +
           u".";
  }

  void Log(const String& text) { c_.Records.Log.Add(text); }

  void LogStart(const String& verb, const String& versions = {}) {
    const InstallScript& s = c_.Records;
    Log(verb + s.Application.ApplicationName + versions + (installFolder_.empty() ? u"" : u" in " + installFolder_));
    Log(u"Uninstall key " + s.Application.UninstallKey + u", key name " + s.PublishDetails[KeyNameRow]);
  }

  String UpgradeVersions() const {
    const String& from = previous_->Version;
    return (from.empty() ? u" from an earlier version" : u" from version " + from) + u" to version " +
           c_.Records.PublishDetails[DisplayVersionRow];
  }

  // An install that does not complete takes back what it made, newest first: the steps after the
  // files in reverse, then the files and folders. An uninstall removes nothing until it can no longer
  // be cancelled, and what a failure there left removed stays so.
  void RollBack() {
    if (!install_) return;
    if (rollback_) {
      const std::array<RunStep*, 5> steps = Steps();
      for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        try {
          (*step)->Undo();
        } catch (const SystemError& error) {
          Log(u"Could not take back: " + error.Message());
        }
      }
      rollback_->Undo(madeFolders_, c_.Records.Log);
      RemoveOuterFolders(madeOuterFolders_, c_.Files, c_.Records.Log, u"Rolled back: removed the folder ");
      rollback_.reset();
    }
    for (const String& path : takenBack_) {  // left for the restart again, as the uninstall left them
      if (c_.Files.FileExists(path) || c_.Files.FolderExists(path)) c_.Files.RemoveAtRestart(path);
    }
    takenBack_.clear();
  }

  void Install() {
    c_.View.Status(Text(TextId::PreparingToInstall));
    Wait(1000);
    installFolder_ = NormalInstallFolder(c_.Location);
    if (c_.Flags.Upgrade) previous_ = PreviousInstall();
    previous_ ? LogStart(u"Upgrading ", UpgradeVersions()) : LogStart(u"Installing ");
    if (const auto refusal = FolderRefusal()) throw RunFailure{InstallFolderMessage(installFolder_, *refusal)};
    // An uninstall there left files or folders for the next restart: they are the new install's now.
    takenBack_ = c_.Files.CancelRemovalsAtRestart(installFolder_);
    if (!takenBack_.empty()) {
      Log(u"Took back " + DecimalText(takenBack_.size()) + u" removals left for the next restart in " + installFolder_);
    }
    const std::vector<ListedEntry> entries = CheckedEntries();
    manifest_.emplace();
    manifest_->Product = c_.Records.Application.ApplicationName;
    manifest_->Version = c_.Records.PublishDetails[DisplayVersionRow];
    manifest_->InstallFolder = installFolder_;
    const StringList missing = FoldersToMake(entries, installFolder_, c_.Files);
    madeFolders_ = WithFoldersTakenBack(missing);
    madeOuterFolders_ = OuterFoldersToMake(installFolder_, c_.Files);
    neededFolders_ = previous_ ? FoldersKept(entries) : madeFolders_;
    manifest_->Folders = previous_ ? WithPreviousFolders(neededFolders_) : madeFolders_;
    manifest_->OuterFolders = previous_ ? previous_->OuterFolders : madeOuterFolders_;
    const StringList targets = FileTargets(entries);
    if (const auto link = LinkGuard(c_.Files, installFolder_, missing).LinkOnTheWay(targets)) {
      throw RunFailure{InstallThroughLink(*link)};
    }
    const StringList existing = ExistingFiles(c_.Files, installFolder_, targets, missing);
    if (!FilesFreed(FilesToFree(targets, existing))) throw Cancelled{};
    rollback_.emplace(c_.Files, installFolder_);
    if (!rollback_->SetAside(targets, existing)) throw RunFailure{SetAsideFailed(installFolder_)};
    ForceFolder(installFolder_, c_.Files);
    const std::optional<String> writeFailure = WriteFiles();
    std::vector<ListedEntry> written = entries;
    written.push_back({kUninstallerName, false});
    manifest_->Files = WrittenFiles(written, installFolder_, c_.Files);
    WithHeldReplacements(manifest_->Files);
    // Also when the install fails: the log says what was made before it says what was undone.
    // Named below the install folder, which the log names once: an install of many files
    // writes a line for each.
    for (const String& f : madeOuterFolders_) Log(u"Made the folder " + f);
    for (const String& f : madeFolders_) Log(u"Made the folder " + (f.empty() ? installFolder_ : f));
    for (const ManifestFile& f : manifest_->Files) {
      Log(u"Wrote " + f.Path + u" (" + DecimalText(f.Size) + u" bytes)");
    }
    StopIfCancelled();
    if (writeFailure) throw RunFailure{*writeFailure};
    if (const auto refused = rollback_->LeaveHeldForRestart(c_.Records.Log)) throw RunFailure{CannotReplace(*refused)};
    RunStages();
  }

  // The archive's files, then the uninstaller unless the extraction was cancelled; what failed, if anything.
  std::optional<String> WriteFiles() {
    const std::optional<String> extractError = c_.Archive.Extract(
        installFolder_, BesideHeld(), [this](const ExtractProgress& p) { return OnExtractProgress(p); });
    if (c_.Flags.CancelRequested) return std::nullopt;
    if (unshown_) ShowExtractProgress(*unshown_);
    if (extractError) return ExtractionFailed(*extractError);
    const String uninstaller = installFolder_ + u"\\" + kUninstallerName;
    if (PlaceUninstaller(uninstaller)) return std::nullopt;
    const std::uint32_t copyError = LastSystemError();
    return UninstallerCopyFailed(uninstaller, copyError ? SystemErrorCause(copyError) : String{});
  }

  // The files an install replaces, and for an upgrade also those of the replaced version it may retire.
  StringList FilesToFree(const StringList& targets, const StringList& existing) const {
    std::set<String> paths;
    for (const String& f : existing) paths.insert(installFolder_ + u"\\" + f);
    if (previous_) {
      const std::set<String> replaced(targets.begin(), targets.end());
      for (const ManifestFile& f : previous_->Files) {
        if (!replaced.contains(f.Path)) paths.insert(installFolder_ + u"\\" + f.Path);
      }
    }
    return StringList(paths.begin(), paths.end());
  }

  // False when the user cancelled rather than close the applications that hold files.
  bool FilesFreed(const StringList& files) {
    if (!c_.Applications) return true;
    if (FreeFilesInUse(files, install_, *c_.Applications, c_.InUse, c_.Records.Log)) return true;
    c_.Flags.CancelRequested = true;
    return false;
  }

  // Where the extraction writes the files in use that could not step aside.
  std::map<String, String> BesideHeld() const {
    std::map<String, String> beside;
    for (const String& f : rollback_->Held()) beside[f] = ReplacementName(installFolder_ + u"\\" + f);
    return beside;
  }

  // A file in use is recorded as its replacement, which the restart moves over it.
  void WithHeldReplacements(std::vector<ManifestFile>& written) const {
    const std::set<String> held(rollback_->Held().begin(), rollback_->Held().end());
    for (ManifestFile& f : written) {
      if (!held.contains(f.Path)) continue;
      if (const auto facts = c_.Files.FactsOf(ReplacementName(installFolder_ + u"\\" + f.Path))) {
        f.Size = facts->Size;
        f.Modified = facts->Modified;
      }
    }
  }

  // The install an upgrade replaces: the record must name the folder the upgrade goes to, and its
  // manifest says what the replaced version made; an install made before manifests has none, and the
  // upgrade retires nothing of it.
  std::optional<UninstallManifest> PreviousInstall() {
    const String record = RecordPath();
    const std::optional<String> folder = CheckedRecord(record);
    if (!folder || !SameNameNoCase(NormalInstallFolder(*folder), installFolder_)) {
      throw RunFailure{RecordUnusable(record, Text(TextId::RecordNamesOtherFolder, {installFolder_}))};
    }
    std::optional<UninstallManifest> manifest = CheckedManifest(record);
    return manifest ? manifest : UninstallManifest{};
  }

  // An upgrade's folders: those it made, and those the replaced version made that still hold an entry.
  StringList FoldersKept(const std::vector<ListedEntry>& entries) const {
    const StringList needed = EntryFolders(entries);
    std::set<String> kept(madeFolders_.begin(), madeFolders_.end());
    for (const String& f : previous_->Folders) {
      if (f.empty() || std::binary_search(needed.begin(), needed.end(), f)) kept.insert(f);
    }
    return StringList(kept.begin(), kept.end());
  }

  // The replaced version's folders stay in the manifest: one that the retirement cannot empty (it
  // holds a file the user changed) is still the product's, for its uninstall to remove once empty.
  StringList WithPreviousFolders(const StringList& folders) const {
    std::set<String> all(folders.begin(), folders.end());
    all.insert(previous_->Folders.begin(), previous_->Folders.end());
    return StringList(all.begin(), all.end());
  }

  // Once the upgrade is committed, what the replaced version made and this one did not goes, as its
  // uninstall would remove it; what cannot go stays, with a line in the log.
  void RetirePrevious() {
    for (RunStep* step : Steps()) {
      try {
        step->Retire();
      } catch (const SystemError& error) {
        Log(u"Kept an item of the previous version: " + error.Message());
      }
    }
    UninstallManifest now = *manifest_;
    now.Folders = neededFolders_;
    const UninstallManifest left = LeftBehind(*previous_, now);
    if (!left.Files.empty() || !left.Folders.empty()) {
      leftForRestart_ += RemoveManifestFiles(left, c_.Files, c_.Records.Log).size();
    }
  }

  // The bundle's uninstaller, which carries no archive, is moved: on the same volume a rename, so
  // it is written once. An installer run from an unpacked bundle's folder without one (an
  // uninstaller repairing itself) copies itself.
  bool PlaceUninstaller(const String& target) {
    const String bundled = c_.WorkFolder + kBundledUninstaller;
    if (c_.Files.FileExists(bundled)) return c_.Files.MoveFileOver(bundled, target);
    return c_.Files.CopyFileOver(c_.RunningExecutable, target);
  }

  // The archive's entries, once none of them could land outside the install folder or on a device.
  std::vector<ListedEntry> CheckedEntries() {
    std::vector<ListedEntry> entries;
    if (!c_.Archive.List([&](const ListedEntry& e) { entries.push_back(e); })) {
      throw RunFailure{c_.Records.SupportFilesMissing ? c_.Records.ErrorMessage : Text(TextId::ArchiveUnreadable)};
    }
    for (const ListedEntry& e : entries) {
      const EntryNameVerdict verdict = CheckEntryName(e.FileName);
      if (verdict != EntryNameVerdict::Safe) throw RunFailure{RefusedEntryMessage(e.FileName, verdict)};
    }
    return entries;
  }

  // Never waits: every kProgressInterval the screen is brought up to date and the window's
  // messages (Cancel) are handled; a message costs a call into Wine's server. False, which stops the
  // extraction, once the run is cancelled.
  bool OnExtractProgress(const ExtractProgress& p) {
    if (extractionShown_.Due(c_.Pace.Now())) {
      ShowExtractProgress(p);
      c_.Pace.KeepResponsive();
    } else {
      unshown_ = p;
    }
    return !c_.Flags.CancelRequested;
  }

  // p may be the unshown state itself, so it is let go only once shown.
  void ShowExtractProgress(const ExtractProgress& p) {
    c_.View.Status(Text(TextId::InstallingFile, {installFolder_ + u"\\" + p.FileName}));
    if (p.ArchiveBytesTotal != 0) c_.View.Progress(ExtractionProgress(p.ArchiveBytesDone, p.ArchiveBytesTotal));
    unshown_.reset();
  }

  void CancelPath() {
    cancelling_ = true;
    c_.View.Uncancellable();
    Log(u"Cancelled by the user");
    c_.View.Status(Text(TextId::Cancelling));
    c_.Pace.Pause(2000);
    RollBack();
    Sweep(kProgressMax);
    c_.Records.ErrorMessage = Text(TextId::SetupCancelled);
    c_.Pace.Pause(2000);
    Finish(false);
  }

  void Uninstall() {
    c_.Flags.NotInstalled = false;
    const String record = RecordPath();
    const std::optional<String> folder = CheckedRecord(record);
    if (folder) installFolder_ = *folder;
    LogStart(u"Uninstalling ");
    c_.Flags.NotInstalled = !folder;
    c_.View.Status(Text(TextId::PreparingToUninstall));
    Wait(1000);
    if (c_.Flags.NotInstalled) return NotInstalledPath();
    if (installFolder_.empty()) throw RunFailure{EmptyInstallRecord(record)};
    manifest_ = CheckedManifest(record);
    if (const auto refusal = FolderRefusal()) {
      throw RunFailure{RecordUnusable(record, InstallFolderMessage(installFolder_, *refusal))};
    }
    if (manifest_ && !FilesFreed(WithoutOwnUninstaller(ManifestPaths(*manifest_)))) throw Cancelled{};

    c_.View.Status(Text(TextId::RemovingProgramFiles));
    Sweep(1000);
    RunStages();
  }

  // By the manifest, or for an install made before manifests by the archive's listing.
  void RemoveFiles() {
    if (manifest_) {
      const StringList waiting = RemoveManifestFiles(*manifest_, c_.Files, c_.Records.Log, OwnUninstallerAside());
      leftForRestart_ += WithoutOwnUninstaller(waiting).size();
    } else {
      RemoveListedFiles();
    }
  }

  // The uninstaller in the install folder started this uninstall and runs until it ends: it is not
  // an application to close, and waiting for the restart it needs none.
  StringList WithoutOwnUninstaller(StringList paths) const {
    const String own = installFolder_ + u"\\" + kUninstallerName;
    std::erase_if(paths, [&](const String& p) { return SameNameNoCase(p, own); });
    return paths;
  }

  // Where the uninstaller that runs this uninstall moves, named after the product as the log is; an
  // earlier uninstall's that is still there goes first.
  std::optional<RunningUninstaller> OwnUninstallerAside() {
    if (c_.TemporaryFolder.empty()) return std::nullopt;
    const String aside = c_.TemporaryFolder + c_.Records.Application.UninstallKey + u" " + kUninstallerName;
    c_.Files.RemoveFile(aside);
    return RunningUninstaller{installFolder_ + u"\\" + kUninstallerName, aside};
  }

  // The folders that an uninstall left for the restart to remove count as made by this install:
  // its uninstall removes them.
  StringList WithFoldersTakenBack(const StringList& missing) const {
    std::set<String> folders(missing.begin(), missing.end());
    for (const String& path : takenBack_) {
      if (!c_.Files.FolderExists(path)) continue;
      folders.insert(path.size() > installFolder_.size() ? path.substr(installFolder_.size() + 1) : String{});
    }
    return StringList(folders.begin(), folders.end());
  }

  // The install folder by the one rule for install folders, before anything is made or removed.
  std::optional<InstallFolderRefusal> FolderRefusal() const { return CheckInstallFolder(installFolder_, c_.Protected); }

  std::optional<String> CheckedRecord(const String& record) {
    try {
      return ReadInstallRecord(c_.Files, record);
    } catch (const FileError& error) {
      throw RunFailure{RecordUnusable(record, error.Message())};
    }
  }

  // The install's manifest, once it may drive this uninstall; none for an install made
  // before manifests, which the archive's listing uninstalls.
  std::optional<UninstallManifest> CheckedManifest(const String& record) {
    const String path = ManifestPath(record);
    if (!c_.Files.FileExists(path)) return std::nullopt;
    std::optional<UninstallManifest> manifest;
    try {
      manifest = ParseManifest(c_.Files.ReadFileWithin(path, kLargestManifest));
    } catch (const FileError& error) {
      throw RunFailure{ManifestUnusable(path, error.Message())};
    }
    if (!manifest) throw RunFailure{ManifestUnusable(path, Text(TextId::ManifestDamaged))};
    const auto problem = ManifestProblem(*manifest, installFolder_, c_.Records.Application.ApplicationName);
    if (problem) throw RunFailure{ManifestUnusable(path, *problem)};
    return manifest;
  }

  void NotInstalledPath() {
    for (int v = 0; v <= 40; ++v) {
      c_.View.Progress(v);
      Wait(20);
    }
    c_.Records.ErrorMessage = Text(TextId::SoftwareNotInstalled);
    Wait(2000);
    Finish(false);
  }

  // An install made before manifests: deletes what the archive lists, the uninstaller, then
  // the folders left empty, deepest first.
  void RemoveListedFiles() {
    std::set<String> folders;
    const bool listed = c_.Archive.List([&](const ListedEntry& entry) {
      if (CheckEntryName(entry.FileName) != EntryNameVerdict::Safe) return;
      const String path = installFolder_ + u"\\" + entry.FileName;
      if (entry.IsFolder) {
        folders.insert(path);
      } else {
        c_.Files.RemoveFile(path);
      }
      for (size_t at = entry.FileName.find_last_of(u"\\/"); at != String::npos && at > 0;
           at = entry.FileName.find_last_of(u"\\/", at - 1)) {
        folders.insert(installFolder_ + u"\\" + entry.FileName.substr(0, at));
      }
    });
    if (!listed) {
      throw RunFailure{c_.Records.SupportFilesMissing ? c_.Records.ErrorMessage : Text(TextId::ListingFailed)};
    }
    c_.Files.RemoveFile(installFolder_ + u"\\" + kUninstallerName);
    for (const String& folder : DeepestFirst(StringList(folders.begin(), folders.end()))) {
      c_.Files.RemoveEmptyFolder(folder);
    }
    c_.Files.RemoveEmptyFolder(installFolder_);
  }

  // The bar is drawn at most every kProgressInterval, and at its last value; the pauses are all made.
  void Sweep(int last) {
    ScreenUpdates shown;
    for (int v = 0; v <= last; ++v) {
      if (shown.Due(c_.Pace.Now()) || v == last) c_.View.Progress(v);
      WaitStep(v / 100);
    }
  }

  // The steps after the files, in the order an install makes them.
  std::array<RunStep*, 5> Steps() { return {&icons_, &groups_, &associations_, &record_, &entry_}; }

  // Each item list is a stage of its own; the record and the uninstall entry are the final one. An
  // uninstall removes nothing while it can still be cancelled, so a cancel leaves the install whole.
  void RunStages() {
    Stage(kDesktopStage, icons_);
    Stage(kGroupStage, groups_);
    Stage(kAssociationStage, associations_);
    c_.View.Status(Text(install_ ? kFinalStage.Install : kFinalStage.Uninstall));
    Wait(1000);
    if (install_) {
      Walk(record_);
      Walk(entry_);
    }
    Paced(kFinalStage, [](size_t) {});
    Wait(2000);
    Complete();
  }

  // Past the last wait nothing can cancel the run any more: an install keeps what it made, an
  // uninstall removes what the install made.
  void Complete() {
    c_.View.Uncancellable();
    if (install_) {
      leftForRestart_ += rollback_->Commit(c_.Records.Log);
      if (previous_) RetirePrevious();
    } else {
      RemoveFiles();
      for (RunStep* step : Steps()) Walk(*step);
    }
    Finish(true);
  }

  void Stage(const StageTexts& stage, RunStep& step) {
    c_.View.Status(Text(install_ ? stage.Install : stage.Uninstall));
    Wait(1000);
    Paced(stage, [&](size_t slot) {
      if (install_) step.Make(slot);
    });
  }

  void Walk(RunStep& step) {
    for (size_t slot = 0; slot < step.Slots(); ++slot) install_ ? step.Make(slot) : step.Remove(slot);
  }

  void Paced(const StageTexts& stage, const std::function<void(size_t)>& slotAction) {
    for (size_t i = 0; i < kSlotCount; ++i) {
      slotAction(i);
      c_.View.Progress(stage.Base + 2 * static_cast<int>(i));
      WaitStep(stage.StepPause);
    }
  }

  const String& RecordPath() const { return steps_.RecordPath; }

  bool install_;
  RunContext& c_;
  String installFolder_;  // the location for an install, the install record's folder for an uninstall
  StringList takenBack_;  // removals left for the restart in the install folder, taken back
  // What the install made, noted as it goes; for an uninstall, what the install noted.
  std::optional<UninstallManifest> manifest_;
  // For an upgrade, what the version it replaces made.
  std::optional<UninstallManifest> previous_;
  StringList madeFolders_, madeOuterFolders_;  // what this install created, which a rollback removes
  StringList neededFolders_;   // the folders this version's entries keep, which an upgrade does not retire
  size_t leftForRestart_ = 0;  // files in use that the next restart replaces or removes
  std::optional<InstallRollback> rollback_;  // from the first file an install may write
  ScreenUpdates extractionShown_;
  std::optional<ExtractProgress> unshown_;  // a later state not shown yet
  bool cancelling_ = false;                 // on the cancel path, which nothing stops
  StepContext steps_;
  DesktopIconStep icons_;
  GroupShortcutStep groups_;
  AssociationStep associations_;
  InstallRecordStep record_;
  UninstallEntryStep entry_;
};

}  // namespace

void RunSetup(bool install, RunContext& context) { Run(install, context).Execute(); }

}  // namespace zi
