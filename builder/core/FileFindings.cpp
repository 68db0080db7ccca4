// FileFindings.cpp — a file's kind from its leading bytes, as the installer and the compile would
// meet it.
#include "builder/core/FileFindings.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "builder/core/IconFile.h"
#include "common/core/LittleEndian.h"
#include "common/core/project/ProjectFields.h"

namespace zi {
namespace {

constexpr char16_t kLocation[] = u"Program Details";

// Enough to tell rich text from plain text and to hold a bitmap's or an icon's headers.
constexpr size_t kLeadingBytes = 512;

// Text without control characters other than line breaks, tabs and form feeds: what the licence
// page shows as it is. A NUL tells binary files and UTF-16 text, which it would show as noise.
bool IsPlainText(std::string_view start) {
  return std::none_of(start.begin(), start.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
  });
}

// The file header, then an information header of one of the sizes Windows knows.
bool IsBitmap(const std::string& start) {
  constexpr size_t kFileHeaderSize = 14;
  if (start.size() < kFileHeaderSize + 4 || !start.starts_with("BM")) return false;
  constexpr std::uint32_t kInfoHeaderSizes[] = {12, 40, 52, 56, 64, 108, 124};
  return std::ranges::find(kInfoHeaderSizes, Get32(start, kFileHeaderSize)) != std::end(kInfoHeaderSizes);
}

struct KindVerdict {
  bool Holds;
  const char16_t* Name;  // how the error names the kind
};

KindVerdict Judge(FileKind kind, const std::string& start, std::uint64_t size) {
  switch (kind) {
    case FileKind::Licence:
      return {start.starts_with("{\\rtf") || IsPlainText(start), u"An RTF Or Text File"};
    case FileKind::Bitmap:
      return {IsBitmap(start), u"A Bitmap"};
    case FileKind::Icon:
      return {HoldsAnIcon(start, size), u"An Icon"};
    case FileKind::Any:
      break;
  }
  return {true, u""};
}

// What is wrong with the file, after "Error - <File> "; none when nothing is.
std::optional<String> Problem(const FileSystem& files, const String& path, FileKind kind) {
  if (!files.FileExists(path)) return u"Not Found";
  std::string start;
  try {
    start = files.ReadFileStart(path, kLeadingBytes);
  } catch (const FileError&) {
    return u"Cannot Be Read";
  }
  const KindVerdict verdict = Judge(kind, start, files.FileSize(path).value_or(0));
  if (verdict.Holds) return std::nullopt;
  return String(u"Is Not ") + verdict.Name;
}

}  // namespace

std::vector<Finding> FileFindings(const InstallerProject& project, const FileSystem& files) {
  std::vector<Finding> findings;
  for (const ProjectField& field : ProjectFields()) {
    const String& path = ValueOf(project, field);
    if (field.Report.Holds == FileKind::Any || path.empty()) continue;
    if (const std::optional<String> problem = Problem(files, path, field.Report.Holds)) {
      findings.push_back(
          {FindingKind::Error, u"Error - " + String(field.Report.File) + u" " + *problem + u": " + path, kLocation});
    }
  }
  return findings;
}

}  // namespace zi
