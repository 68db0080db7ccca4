// RarSetupArchive.cpp — the component's events handed to the run only while it extracts or lists.
#include "install/core/start/RarSetupArchive.h"

#include "install/core/run/ManifestFiles.h"

namespace zi {

// Reads the setup archive through one RAR component object that all calls share. ReadTotals opens
// the archive every time; Extract and List open it only if no call has yet, so totals read first
// serve them too. Extract and List set the component's callbacks for their own call and take them
// off afterwards.
RarSetupArchive::RarSetupArchive(String libraryPath, String archivePath)
    : rar_(std::move(libraryPath)), archivePath_(std::move(archivePath)) {}

void RarSetupArchive::Open() {
  rar_.OpenFile(archivePath_);
  opened_ = true;
}

ArchiveTotals RarSetupArchive::ReadTotals() {
  Open();
  const TRARArchiveInformation& information = rar_.ArchiveInformation();
  return {information.UnCompressedSize, information.CompressedSize};
}

std::optional<String> RarSetupArchive::Extract(const String& destination, const std::map<String, String>& elsewhere,
                                               const std::function<bool(const ExtractProgress&)>& onProgress) {
  if (!opened_) Open();
  rar_.OnProgress = [&](TRAR&, const String& fileName, std::uint64_t total, std::uint64_t done, std::uint64_t,
                        std::uint64_t) {
    // A false from the caller is how a run asks to break off the extraction.
    if (!onProgress({fileName, total, done})) rar_.Stop();
  };
  if (!elsewhere.empty()) {
    rar_.Elsewhere = [&](const String& fileName) -> std::optional<String> {
      // The component's file name is brought to its manifest form first, so the map's keys must
      // have that form to match.
      const auto found = elsewhere.find(ManifestRelativePath(fileName));
      if (found == elsewhere.end()) return std::nullopt;
      return found->second;
    };
  }
  const bool extracted = rar_.Extract(destination, true, {});
  // The callbacks hold references to this call's parameters, which may be gone once it returns.
  rar_.OnProgress = nullptr;
  rar_.Elsewhere = nullptr;
  if (extracted) return std::nullopt;
  return rar_.LastError().empty() ? String(u"The setup archive could not be extracted.") : rar_.LastError();
}

bool RarSetupArchive::List(const std::function<void(const ListedEntry&)>& onEntry) {
  if (!opened_) Open();
  rar_.OnListFile = [&](TRAR&, const TRARFileItem& item) { onEntry({item.FileName, item.IsDirectory()}); };
  const bool listed = rar_.List();
  rar_.OnListFile = nullptr;
  return listed;
}

}  // namespace zi
