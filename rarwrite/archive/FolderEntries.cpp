// FolderEntries.cpp — a depth-first walk; times as FILETIME ticks, attributes as Windows would give them.
#include "rarwrite/archive/FolderEntries.h"

#include <algorithm>
#include <chrono>

#include "common/core/FileError.h"
#include "common/core/FileStream.h"

namespace zi::rarwrite {
namespace {

namespace fs = std::filesystem;

// Lists a folder tree as flat entries, and later reads one entry's bytes on request. The walk
// records each file's path and size; the read opens that path again and expects at least that many
// bytes. Failures in either step are thrown, so no partial list or short buffer is returned.
constexpr std::uint32_t kAttributeReadOnly = 0x01;
constexpr std::uint32_t kAttributeDirectory = 0x10;
constexpr std::uint32_t kAttributeArchive = 0x20;

[[noreturn]] void Fail(const char16_t* what, const fs::path& path, const std::error_code& error) {
  throw FileError(String(what) + u" \"" + path.u16string() + u"\". " + FromUtf8(error.message()));
}

// Floor keeps the nanoseconds non-negative before 1970: a quarter second before it gives -1 s and
// 750,000,000 ns.
FileTime FileTimeOf(fs::file_time_type time) {
  const auto since = fs::file_time_type::clock::to_sys(time).time_since_epoch();
  const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
  return {seconds.count(), static_cast<std::uint32_t>(nanoseconds.count())};
}

// The prefix is empty or ends in a slash. A folder is added before its contents: "a", then "a/b".
void Walk(const fs::path& folder, const std::string& prefix, std::vector<SourceEntry>& out) {
  std::error_code error;
  std::vector<fs::path> items;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    items.push_back(it->path());
  }
  if (error) Fail(u"Cannot read folder", folder, error);
  // Directory iteration has no specified order; sorting makes the entry order repeatable.
  std::sort(items.begin(), items.end());
  for (const fs::path& path : items) {
    // Looks at the link itself. Following it would hide the link from the check below, and one to
    // a parent folder could recurse endlessly.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error) Fail(u"Cannot read", path, error);
    if (fs::is_symlink(status))
      throw FileError(u"Cannot pack the link \"" + path.u16string() + u"\": links are not followed.");
    SourceEntry e;
    const std::u8string utf8 = path.filename().u8string();
    e.name = prefix + std::string(utf8.begin(), utf8.end());
    e.path = path;
    e.folder = fs::is_directory(status);
    e.mtime = FileTimeOf(fs::last_write_time(path, error));
    // A successful size query would clear the error left by the time query, so it runs only when
    // there is none.
    if (!e.folder && !error) e.size = fs::file_size(path, error);
    if (error) Fail(u"Cannot read", path, error);
    const bool writable = (status.permissions() & fs::perms::owner_write) != fs::perms::none;
    e.attributes = (e.folder ? kAttributeDirectory : kAttributeArchive) | (writable ? 0 : kAttributeReadOnly);
    out.push_back(e);
    if (e.folder) Walk(path, e.name + "/", out);
  }
}

}  // namespace

std::vector<SourceEntry> FolderEntries(const String& folder) {
  std::vector<SourceEntry> entries;
  Walk(fs::path(folder), "", entries);
  return entries;
}

std::vector<std::uint8_t> ReadEntryData(const SourceEntry& entry) {
  FileStream in(entry.path.u16string(), OpenMode::Read);
  std::vector<std::uint8_t> data(static_cast<std::size_t>(entry.size));
  constexpr std::size_t kChunk = std::size_t{1} << 30;
  // A read may return less than asked, so each pass continues at done; an empty file skips the
  // loop.
  for (std::size_t done = 0; done < data.size();) {
    const auto want = static_cast<std::int32_t>(std::min(kChunk, data.size() - done));
    const std::int32_t got = in.Read(data.data() + done, want);
    if (got <= 0) throw FileError(u"Cannot read file \"" + entry.path.u16string() + u"\": it changed while packed.");
    done += static_cast<std::size_t>(got);
  }
  return data;
}

}  // namespace zi::rarwrite
