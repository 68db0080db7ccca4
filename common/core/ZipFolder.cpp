// ZipFolder.cpp — a folder's items and the archive's old entries, written beside the target, then moved over it.
#include "common/core/ZipFolder.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "common/core/TextCompare.h"
#include "common/core/zip/CompressedFormats.h"
#include "common/core/zip/DeflateAhead.h"
#include "common/core/zip/DosTime.h"
#include "common/core/zip/NamePattern.h"
#include "common/core/zip/ZipReader.h"
#include "common/core/zip/ZipWriter.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

// An end record with every count, size and offset zero, and two bytes more.
constexpr char kEmptyArchive[24] = {0x50, 0x4B, 0x05, 0x06};

struct PlannedEntry {
  String name;
  fs::path source;
  bool folder = false;
  zip::DosDateTime time;
  std::uint64_t size = 0;
};

struct NoCaseLess {
  bool operator()(const String& a, const String& b) const { return CompareTextNoCase(a, b) < 0; }
};

// Removes the temporary archive unless it has already been moved over the target.
class TemporaryFile {
 public:
  // A file of the name left behind by an earlier run is removed first.
  explicit TemporaryFile(String name) : name_(std::move(name)) { RemoveFileQuietly(name_); }
  ~TemporaryFile() { RemoveFileQuietly(name_); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const String& Name() const { return name_; }

 private:
  String name_;
};

[[noreturn]] void ThrowPathError(StringView what, const fs::path& path, const std::error_code& error) {
  throw FileError(String(what) + u" \"" + path.u16string() + u"\". " + FromUtf8(error.message()));
}

std::vector<fs::directory_entry> SortedItems(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::directory_entry> items;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) items.push_back(*it);
  if (error) ThrowPathError(u"Cannot read folder", folder, error);
  std::sort(items.begin(), items.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return CompareTextNoCase(a.path().filename().u16string(), b.path().filename().u16string()) < 0;
  });
  return items;
}

// The item and, for a folder, everything below it; the archive being written is left out.
void PlanItem(const fs::directory_entry& item, const String& prefix, const fs::path& zipFile,
              const ZipFolderOptions& options, std::vector<PlannedEntry>& plan) {
  std::error_code error;
  if (fs::equivalent(item.path(), zipFile, error)) return;
  const bool folder = item.is_directory(error);
  const auto modified = item.last_write_time(error);
  const std::uint64_t size = folder || error ? 0 : item.file_size(error);
  if (error) ThrowPathError(u"Cannot read", item.path(), error);
  const String name = prefix + item.path().filename().u16string() + (folder ? u"/" : u"");
  plan.push_back({name, item.path(), folder, options.fixedTime.value_or(zip::ToDosDateTime(modified)), size});
  if (!folder) return;
  for (const fs::directory_entry& child : SortedItems(item.path())) PlanItem(child, name, zipFile, options, plan);
}

std::vector<PlannedEntry> PlanEntries(const String& sourceFolder, const String& filter, const fs::path& zipFile,
                                      const ZipFolderOptions& options) {
  std::vector<PlannedEntry> plan;
  for (const fs::directory_entry& item : SortedItems(fs::path(sourceFolder))) {
    if (filter.empty() || zip::MatchesPattern(item.path().filename().u16string(), filter)) {
      PlanItem(item, u"", zipFile, options, plan);
    }
  }
  return plan;
}

void WriteEmptyArchive(const String& zipFile) {
  FileStream out(zipFile, OpenMode::Create);
  out.Write(kEmptyArchive, sizeof kEmptyArchive);
}

// Data compressed already is stored by a copy, not read into memory to be deflated.
bool StartsCompressed(const fs::path& file) {
  try {
    FileStream in(file.u16string(), OpenMode::Read);
    std::string start(zip::kSignatureBytes, '\0');
    start.resize(static_cast<std::size_t>(in.Read(start.data(), static_cast<std::int32_t>(start.size()))));
    return zip::IsAlreadyCompressed(start);
  } catch (const FileError&) {
    return false;
  }
}

std::vector<zip::AheadCandidate> AheadCandidates(const std::vector<PlannedEntry>& plan) {
  std::vector<zip::AheadCandidate> candidates;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const PlannedEntry& p = plan[i];
    const bool sized = p.size >= zip::DeflateAhead::kSmallestFile && p.size <= zip::DeflateAhead::kLargestFile;
    if (!p.folder && sized && !StartsCompressed(p.source)) candidates.push_back({i, p.source.u16string(), p.size});
  }
  return candidates;
}

void AddPlanned(zip::ZipWriter& writer, const std::vector<PlannedEntry>& plan) {
  zip::DeflateAhead ahead(AheadCandidates(plan));
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const PlannedEntry& p = plan[i];
    if (p.folder) {
      writer.AddFolder(p.name, p.time);
    } else if (const std::optional<zip::PreparedFile> prepared = ahead.Take(i)) {
      writer.AddPrepared(p.name, *prepared, p.time);
    } else if (p.size < zip::DeflateAhead::kSmallestFile) {
      writer.AddPrepared(p.name, zip::PrepareFile(p.source.u16string()), p.time);
    } else {
      writer.AddFile(p.name, p.source.u16string(), p.time);
    }
  }
}

// Writes the old entries, if the target existed, that no new one replaces, then the new ones;
// returns the archive's length. The old archive is closed again before it is replaced.
std::uint64_t WriteArchive(const String& zipFile, bool existed, const String& temporary,
                           const std::vector<PlannedEntry>& plan, const ZipFolderOptions& options) {
  std::optional<zip::ZipReader> existing;
  if (existed) existing.emplace(zipFile);
  std::set<String, NoCaseLess> replaced;
  for (const PlannedEntry& p : plan) replaced.insert(p.name);
  FileStream out(temporary, OpenMode::CreateNew);
  zip::FileArchiveOutput output(out);
  zip::ZipWriter writer(output, options.forceZip64, options.storedAlignment);
  if (existing) {
    for (const zip::ZipEntry& entry : existing->Entries()) {
      if (!replaced.contains(entry.name)) writer.AddCopy(entry, *existing);
    }
  }
  AddPlanned(writer, plan);
  return writer.Finish(existing ? existing->Comment() : std::string_view());
}

}  // namespace

void ZipFolder(const String& zipFile, const String& sourceFolder, const String& filter) {
  ZipFolder(zipFile, sourceFolder, filter, {});
}

void ZipFolder(const String& zipFile, const String& sourceFolder, const String& filter,
               const ZipFolderOptions& options) {
  const fs::path zipPath(zipFile);
  std::error_code error;
  const bool existed = fs::exists(zipPath, error);
  const std::vector<PlannedEntry> plan = PlanEntries(sourceFolder, filter, zipPath, options);
  // A missing target's empty archive is written only when nothing goes into it: with entries,
  // the new archive takes the name and replaces no file (see OpenMode::CreateNew).
  if (plan.empty()) {
    if (!existed) WriteEmptyArchive(zipFile);
    return;
  }
  const TemporaryFile temporary(zipFile + u".zipping");
  const std::uint64_t length = WriteArchive(zipFile, existed, temporary.Name(), plan, options);
  // Longer only when the last entry was stored after its deflated form came out larger.
  if (fs::file_size(fs::path(temporary.Name()), error) > length)
    fs::resize_file(fs::path(temporary.Name()), length, error);
  if (error) ThrowPathError(u"Cannot write file", fs::path(temporary.Name()), error);
  ReplaceFile(temporary.Name(), zipFile);
}

std::uint64_t WriteFolderArchive(zip::ArchiveOutput& out, const String& sourceFolder, const ZipFolderOptions& options) {
  const std::vector<PlannedEntry> plan = PlanEntries(sourceFolder, u"", fs::path(), options);
  zip::ZipWriter writer(out, options.forceZip64, options.storedAlignment);
  AddPlanned(writer, plan);
  return writer.Finish({});
}

}  // namespace zi
