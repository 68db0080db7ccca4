// UninstallManifest.cpp — the manifest's text: a header line, then one tagged line per item.
#include "install/core/run/UninstallManifest.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

#include "common/core/EntryNames.h"
#include "common/core/TextLines.h"

namespace zi {
namespace {

// The header names the format's version. Version 1 had no end line; 2 added outer folders and the
// end line; 3 the product's version; 4 the uninstall entry's name. A manifest of a later version is read for what this one knows:
// the kinds of line it adds are passed over, so an older uninstaller still removes what it lists.
constexpr char kHeaderStart[] = "Zolta uninstall manifest\t";
// ManifestText writes this number into the header, and ParseManifest compares the header's version
// against it to decide whether an unknown kind of line may be skipped. A new kind of line needs a
// higher number, or readers at the same version reject the manifest.
constexpr int kFormatVersion = 4;
constexpr char kEndLine[] = "end";

// Tabs and line ends would split a field; "%" marks the escapes.
std::string Escaped(const String& field) {
  // "%" has to be escaped along with the separators, otherwise a name holding the literal text
  // "%09" would read back as a tab. A field of "5%", a tab and "A" becomes "5%25%09A".
  std::string out;
  for (const char c : ToUtf8(field)) {
    switch (c) {
      case '%': out += "%25"; break;
      case '\t': out += "%09"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// Reverses Escaped, but takes any two hex digits after "%", not just the four codes written there.
// A malformed escape fails the whole field.
std::optional<String> Unescaped(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      out.push_back(field[i]);
      continue;
    }
    unsigned value = 0;
    // Two characters must follow the "%": in "%2" i is 0 and the size 2, so 2 >= 2 rejects it,
    // while "%25" has size 3 and passes.
    if (i + 2 >= field.size()) return std::nullopt;
    const auto [end, error] = std::from_chars(field.data() + i + 1, field.data() + i + 3, value, 16);
    // from_chars stops without an error at the first character that is no hex digit, so "%2G" is
    // caught only by the check on end.
    if (error != std::errc{} || end != field.data() + i + 3) return std::nullopt;
    out.push_back(static_cast<char>(value));
    i += 2;
  }
  // Escapes stand for bytes, not characters, so the UTF-8 is decoded only once the whole field is
  // put together.
  return FromUtf8(out);
}

// Joins the fields with tabs. The first must be a non-empty tag, since an empty line so far is
// what suppresses the tab; a later empty field keeps its tab and so still counts when read back.
std::string Line(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
  return line + "\r\n";
}

// Takes decimal digits only, over the whole text: empty text, a sign, trailing characters or a
// value beyond 64 bits give none.
std::optional<std::uint64_t> Number(const String& text) {
  const std::string digits = ToUtf8(text);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

using Fields = std::vector<String>;

// Each kind of line: its field count after the tag, and how it fills the manifest.
struct LineKind {
  // ReadLine checks this count before it calls read, which is why the readers below index their
  // fields without checking.
  size_t fieldCount;
  std::function<bool(const Fields&, UninstallManifest&)> read;
};

// The table is built on the first call and shared afterwards. std::less<> lets ReadLine look up a
// string_view without making a string of it.
const std::map<std::string, LineKind, std::less<>>& LineKinds() {
  static const std::map<std::string, LineKind, std::less<>> kinds{
      {"product", {1, [](const Fields& f, UninstallManifest& m) { return m.Product = f[0], true; }}},
      {"version", {1, [](const Fields& f, UninstallManifest& m) { return m.Version = f[0], true; }}},
      {"install-folder", {1, [](const Fields& f, UninstallManifest& m) { return m.InstallFolder = f[0], true; }}},
      {"folder", {1, [](const Fields& f, UninstallManifest& m) { return m.Folders.push_back(f[0]), true; }}},
      {"outer-folder", {1, [](const Fields& f, UninstallManifest& m) { return m.OuterFolders.push_back(f[0]), true; }}},
      {"file",
       {3,
        [](const Fields& f, UninstallManifest& m) {
          const auto size = Number(f[1]), modified = Number(f[2]);
          if (!size || !modified) return false;
          m.Files.push_back({f[0], *size, *modified});
          return true;
        }}},
      {"desktop-icon", {2, [](const Fields& f, UninstallManifest& m) { return m.DesktopIcons.push_back({f[0], f[1]}), true; }}},
      {"group-shortcut",
       {3, [](const Fields& f, UninstallManifest& m) { return m.GroupShortcuts.push_back({f[0], f[1], f[2]}), true; }}},
      {"association",
       {4, [](const Fields& f, UninstallManifest& m) { return m.Associations.push_back({f[0], f[1], f[2], f[3]}), true; }}},
      {"uninstall-entry", {0, [](const Fields&, UninstallManifest& m) { return m.UninstallEntry = true; }}},
      {"entry-name", {1, [](const Fields& f, UninstallManifest& m) { return m.EntryName = f[0], true; }}},
  };
  return kinds;
}

// Keeps empty parts, so "a", two tabs and "b" give three. Even an empty line gives one part, so
// parts[0] in ReadLine always exists.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

// newer: the manifest is of a later version, whose kinds of line this one may not know.
bool ReadLine(std::string_view line, bool newer, UninstallManifest& manifest) {
  const std::vector<std::string_view> parts = Split(line);
  const auto kind = LineKinds().find(parts[0]);
  // Only an unknown tag is forgiven in a later version; a known tag with the wrong number of
  // fields still fails.
  if (kind == LineKinds().end()) return newer;
  // The tag itself is the extra part: "file" has three fields and needs four parts.
  if (parts.size() != kind->second.fieldCount + 1) return false;
  Fields fields;
  for (size_t i = 1; i < parts.size(); ++i) {
    // Unescaping comes after the split, so a tab inside a name cannot be taken for a separator.
    std::optional<String> field = Unescaped(parts[i]);
    if (!field) return false;
    fields.push_back(std::move(*field));
  }
  return kind->second.read(fields, manifest);
}

// The version the header names; none for a line that is not a header.
std::optional<int> FormatVersion(std::string_view header) {
  if (!header.starts_with(kHeaderStart)) return std::nullopt;
  // std::size counts the array's terminating null, which is not in the header text.
  header.remove_prefix(std::size(kHeaderStart) - 1);
  int version = 0;
  const auto [end, error] = std::from_chars(header.data(), header.data() + header.size(), version);
  if (header.empty() || error != std::errc{} || end != header.data() + header.size() || version < 1) return std::nullopt;
  return version;
}

bool IsInstalledPath(const String& path) { return CheckEntryName(path) == EntryNameVerdict::Safe; }

}  // namespace

String ManifestPath(const String& recordPath) { return recordPath + u".manifest"; }

// The tags and the order of fields here must match LineKinds, or ParseManifest rejects what was
// written.
std::string ManifestText(const UninstallManifest& m) {
  std::string text = kHeaderStart + std::to_string(kFormatVersion) + "\r\n";
  text += Line({"product", Escaped(m.Product)});
  text += Line({"version", Escaped(m.Version)});
  text += Line({"install-folder", Escaped(m.InstallFolder)});
  for (const String& folder : m.OuterFolders) text += Line({"outer-folder", Escaped(folder)});
  for (const String& folder : m.Folders) text += Line({"folder", Escaped(folder)});
  for (const ManifestFile& f : m.Files) {
    text += Line({"file", Escaped(f.Path), std::to_string(f.Size), std::to_string(f.Modified)});
  }
  for (const DesktopIcon& i : m.DesktopIcons) text += Line({"desktop-icon", Escaped(i.Title), Escaped(i.Path)});
  for (const ProgramGroup& g : m.GroupShortcuts) {
    text += Line({"group-shortcut", Escaped(g.GroupName), Escaped(g.Title), Escaped(g.Path)});
  }
  for (const Association& a : m.Associations) {
    text += Line({"association", Escaped(a.Ext), Escaped(a.Desc), Escaped(a.ExeFile), Escaped(a.IconFile)});
  }
  if (m.UninstallEntry) text += Line({"uninstall-entry"});
  if (m.UninstallEntry && !m.EntryName.empty()) text += Line({"entry-name", Escaped(m.EntryName)});
  // The end line must stay last: ParseManifest looks for it there to tell a complete manifest from
  // one cut short.
  return text + Line({kEndLine});
}

// All or nothing: one unreadable line gives none rather than a partly filled manifest.
std::optional<UninstallManifest> ParseManifest(std::string_view text) {
  const StringList lines = SplitLines(FromUtf8(text));
  if (lines.empty()) return std::nullopt;
  const std::optional<int> version = FormatVersion(ToUtf8(lines.front()));
  if (!version) return std::nullopt;
  size_t items = lines.size();
  if (*version >= 2) {
    if (lines.size() < 2 || ToUtf8(lines.back()) != kEndLine) return std::nullopt;
    --items;
  }
  UninstallManifest manifest;
  for (size_t i = 1; i < items; ++i) {
    if (!ReadLine(ToUtf8(lines[i]), *version > kFormatVersion, manifest)) return std::nullopt;
  }
  if (manifest.InstallFolder.empty()) return std::nullopt;
  return manifest;
}

// Returns the first problem found as a message, or none if the manifest fits the install record.
// Folder and product are compared exactly, so a difference in case alone counts as a mismatch.
std::optional<String> ManifestProblem(const UninstallManifest& m, const String& recordFolder, const String& product) {
  if (m.InstallFolder != recordFolder) {
    return u"The uninstall manifest names the folder " + m.InstallFolder + u", but the install record names " +
           recordFolder + u".";
  }
  if (m.Product != product) return u"The uninstall manifest belongs to " + m.Product + u", not to " + product + u".";
  const bool foldersInside = std::all_of(m.Folders.begin(), m.Folders.end(),
                                         [](const String& f) { return f.empty() || IsInstalledPath(f); });
  const bool filesInside =
      std::all_of(m.Files.begin(), m.Files.end(), [](const ManifestFile& f) { return IsInstalledPath(f.Path); });
  if (!foldersInside || !filesInside) return String(u"The uninstall manifest lists a path outside the install folder.");
  // The added backslash makes the match end at a folder boundary: for "C:\Apps\Tool", "C:\Apps"
  // holds it, but "C:\App" and the install folder itself do not. No outer folders at all also
  // passes.
  const bool outerHold = std::all_of(m.OuterFolders.begin(), m.OuterFolders.end(), [&](const String& f) {
    return !f.empty() && m.InstallFolder.starts_with(f + u"\\");
  });
  if (!outerHold) return String(u"The uninstall manifest lists an outer folder that does not hold the install folder.");
  return std::nullopt;
}

}  // namespace zi
