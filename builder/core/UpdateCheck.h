// UpdateCheck.h — comparing the builder's version with the one its update server publishes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "common/core/FileSystem.h"
#include "common/core/Prompts.h"

namespace zi {

inline constexpr char16_t kBuilderVersion[] = u"1.0.0.2";
inline constexpr char16_t kUpdateInfoPath[] = u"/ZoltaInstaller/KTBuilderInfo.txt";
inline constexpr char16_t kUpToDate[] = u"Your Version Of Zolta Install Builder is up to date.";
inline constexpr char16_t kOutOfDate[] =
    u"Your Version Of Zolta Install Builder is out of date.\rDo you wish to update?";
inline constexpr char16_t kNoUpdateServer[] =
    u"No update server is set. Name one as Host in the [Update] section of Builder.ini beside Builder.exe.";
inline constexpr char16_t kServerUnreachable[] =
    u"The update server could not be reached, or it has no update information. Please try again later.";
inline constexpr char16_t kClosingForUpdate[] = u"Zolta Install Builder will close while the update is applied.";
inline constexpr char16_t kUpdaterFileName[] = u"Patchrun.Exe";
// A version line and perhaps notes; a larger download is not update information.
inline constexpr std::uint64_t kLargestUpdateInfo = 64 * 1024;

struct UpdateContext {
  String ExeFolder;  // ending in a backslash
  String Host;       // host[:port] of the update server; empty when none is set
  FileSystem& Files;
  Prompts& Ask;
  // Fetches url into file, bypassing cached copies; false when it failed.
  std::function<bool(const String& url, const String& file)> DownloadToFile;
  std::function<void()> StartUpdater;
};

enum class UpdateStatus { NoServer, Unreachable, UpToDate, OutOfDate };

// One check; silent (at start-up) shows only the out-of-date question.
UpdateStatus CheckForUpdates(bool silent, UpdateContext& context);
// The first line of a downloaded update information file; none when it cannot be read, is
// larger than kLargestUpdateInfo or has no line.
std::optional<String> LatestVersionIn(const FileSystem& files, const String& file);
// The check's answer once the published version is known (none: the server could not be reached).
UpdateStatus ActOnLatestVersion(const std::optional<String>& latest, bool silent, UpdateContext& context);

String UpdateInfoUrl(const String& host);

struct UpdaterContext {
  String ExeFolder;
  FileSystem& Files;
  Prompts& Ask;
  std::function<void()> AskSaveChanges;  // unsaved work is offered for saving first
  std::function<bool(const String& program)> Launch;
  std::function<void()> Terminate;
};

// Starts Patchrun.Exe and ends the builder; a missing updater is reported and the builder stays.
void StartUpdater(UpdaterContext& context);

}  // namespace zi
