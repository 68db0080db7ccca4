// UpdateCheck.cpp — the update check's decision and the hand-over to the updater.
#include "builder/core/UpdateCheck.h"

#include "common/core/FileError.h"
#include "common/core/TextLines.h"

namespace zi {

// Fetches the published version, compares it with kBuilderVersion and, if the user agrees, hands
// over to the updater. CheckForUpdates downloads to a temporary file, LatestVersionIn takes its
// first line, and ActOnLatestVersion turns that into prompts and a status. A failed download and a
// file without a usable line both arrive there as no version and end as Unreachable.
std::optional<String> LatestVersionIn(const FileSystem& files, const String& file) {
  try {
    const StringList lines = SplitLines(DecodeTextWithBom(files.ReadFileWithin(file, kLargestUpdateInfo)));
    if (!lines.empty()) return lines.front();
  } catch (const FileError&) {
  }
  return std::nullopt;
}

String UpdateInfoUrl(const String& host) { return u"http://" + host + kUpdateInfoPath; }

UpdateStatus CheckForUpdates(bool silent, UpdateContext& c) {
  if (c.Host.empty()) {
    if (!silent) c.Ask.Show(MessageKind::Information, kNoUpdateServer);
    return UpdateStatus::NoServer;
  }
  const String localCopy = c.ExeFolder + u"temp.txt";
  c.Files.RemoveFile(localCopy);
  std::optional<String> latest;
  if (c.DownloadToFile(UpdateInfoUrl(c.Host), localCopy)) latest = LatestVersionIn(c.Files, localCopy);
  c.Files.RemoveFile(localCopy);
  return ActOnLatestVersion(latest, silent, c);
}

UpdateStatus ActOnLatestVersion(const std::optional<String>& latest, bool silent, UpdateContext& c) {
  if (!latest) {
    if (!silent) c.Ask.Show(MessageKind::Error, kServerUnreachable);
    return UpdateStatus::Unreachable;
  }
  if (*latest == kBuilderVersion) {
    if (!silent) c.Ask.Show(MessageKind::Information, kUpToDate);
    return UpdateStatus::UpToDate;
  }
  if (c.Ask.AskYesNo(kOutOfDate)) c.StartUpdater();
  return UpdateStatus::OutOfDate;
}

void StartUpdater(UpdaterContext& c) {
  const String updater = c.ExeFolder + kUpdaterFileName;
  if (!c.Files.FileExists(updater)) {
    c.Ask.Show(MessageKind::Error, u"The updater \"" + updater + u"\" is missing, so the update cannot be applied.");
    return;
  }
  c.Ask.Show(MessageKind::Information, kClosingForUpdate);
  // Comes before Launch because Terminate follows a successful start at once; when Launch fails,
  // the builder stays open.
  c.AskSaveChanges();
  if (!c.Launch(updater)) {
    c.Ask.Show(MessageKind::Error, u"The updater \"" + updater + u"\" could not be started.");
    return;
  }
  c.Terminate();
}

}  // namespace zi
