// DeploymentManifests.cpp — the winget manifests and the Intune files, as text.
#include "builder/core/DeploymentManifests.h"

#include <algorithm>
#include <cctype>

#include "common/core/TextCompare.h"
#include "common/core/project/InstallScope.h"

namespace zi {
namespace {

// Builds the texts that deploy a finished installer: three winget manifests and three Intune
// files. MakeDeploymentFiles fills empty values with defaults, gathers the project's fields in one
// Package and checks them; the first failed check returns its problem and no files. Only then do
// the builder functions run, each turning the Package into one text. They check nothing
// themselves, so a new field with a rule needs its check there. Nothing is written to disk here.
constexpr char kManifestVersion[] = "1.10.0";
constexpr char kLocale[] = "en-US";
// No hive in front, since UninstallEntry chooses it; the closing backslash lets the key name
// follow directly.
constexpr char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// What winget's identifier allows of each part: no dot, space, path or wildcard character, at most 32.
constexpr char16_t kNotInIdentifier[] = u".\\/:*?\"<>|";
// Counted in UTF-16 units. IdentifierPart cuts to this length, while IsIdentifier refuses what is
// longer.
constexpr std::size_t kLongestIdentifierPart = 32;

// Ties each name to the member it fills, so a caller can set a value by its name. Pointers into
// this table are handed out, and stay valid for the whole run.
constexpr DeploymentValue kValues[] = {
    {u"PackageIdentifier", &DeploymentValues::PackageIdentifier},
    {u"InstallerUrl", &DeploymentValues::InstallerUrl},
    {u"License", &DeploymentValues::License},
    {u"ShortDescription", &DeploymentValues::ShortDescription},
};

// The installer's exit codes as winget names them; 3010 is also a success.
constexpr struct {
  int Code;
  const char* Response;
} kReturnCodes[] = {{87, "invalidParameter"},
                    {1602, "cancelledByUser"},
                    {1618, "installInProgress"},
                    {1638, "alreadyInstalled"},
                    {3010, "rebootRequiredToFinish"}};

// A YAML single-quoted scalar: every character stands for itself but the quote, doubled.
std::string Scalar(const String& value) {
  std::string text = "'";
  // Going byte by byte is enough: in UTF-8 the quote's byte never occurs inside a longer
  // character. For example, it's becomes 'it''s'.
  for (const char c : ToUtf8(value)) text += c == '\'' ? std::string("''") : std::string(1, c);
  return text + "'";
}

// Drops what an identifier part may not hold instead of replacing it: "My Tool 2.0" gives
// "MyTool20". Text made only of such characters gives an empty part, which callers must expect.
String IdentifierPart(const String& text) {
  String part;
  for (const char16_t c : text) {
    if (c > u' ' && String(kNotInIdentifier).find(c) == String::npos) part.push_back(c);
  }
  // Cut after the filtering, so dropped characters do not count towards the limit.
  return part.substr(0, kLongestIdentifierPart);
}

// Accepts two to eight parts separated by dots, each of which IdentifierPart would leave
// unchanged.
bool IsIdentifier(const String& id) {
  std::size_t parts = 0;
  // The end position itself is still visited, so a trailing dot is caught: in "A.B." the third
  // round starts at 4, the size, and finds an empty part. An empty id fails the same way.
  for (std::size_t at = 0; at <= id.size(); ++parts) {
    // Without another dot, find gives npos and min turns it into the size; at then becomes size +
    // 1 and ends the loop.
    const std::size_t dot = std::min(id.find(u'.', at), id.size());
    const String part = id.substr(at, dot - at);
    if (part.empty() || part.size() > kLongestIdentifierPart || IdentifierPart(part) != part) return false;
    at = dot + 1;
  }
  return parts >= 2 && parts <= 8;
}

// Spaces and dots pass; an empty version, control characters and the listed punctuation do not.
bool IsVersion(const String& version) {
  return !version.empty() && std::none_of(version.begin(), version.end(), [](char16_t c) {
    return c < u' ' || String(u"\\/:*?\"<>|").find(c) != String::npos;
  });
}

bool IsWebAddress(const String& url) {
  for (const StringView scheme : {StringView(u"https://"), StringView(u"http://")}) {
    if (url.size() > scheme.size() && CompareTextNoCase(StringView(url).substr(0, scheme.size()), scheme) == 0) {
      return true;
    }
  }
  return false;
}

// For ASCII text such as the hex digest: toupper is undefined for the negative values a char may
// have beyond ASCII.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// One manifest: its lines, each "<key>: <value>" at its depth.
class Yaml {
 public:
  // The pointer is kept, not the text, so pass a string literal. The same type names the schema
  // here and the ManifestType in Finish, which keeps the two in agreement.
  explicit Yaml(const char* type) : type_(type) {
    text_ = std::string("# yaml-language-server: $schema=https://aka.ms/winget-manifest.") + type + "." +
            kManifestVersion + ".schema.json\n\n";
  }
  // Adds the text as it stands, without quoting, and it may hold several lines. Free text from the
  // project belongs in Field.
  Yaml& Line(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  // Indents by two spaces for each depth. Values are always quoted, so a version such as 1.10
  // stays text and is not read as the number 1.1.
  Yaml& Field(const std::string& key, const String& value, int depth = 0) {
    return Line(std::string(2 * static_cast<std::size_t>(depth), ' ') + key + ": " + Scalar(value));
  }
  std::string Finish() { return text_ + "ManifestType: " + type_ + "\nManifestVersion: " + kManifestVersion + "\n"; }

 private:
  const char* type_;
  std::string text_;
};

// MakeDeploymentFiles fills this by position, and the first six members share a type: a changed
// order would still compile and swap the values.
struct Package {
  String Id, Version, Name, Publisher, KeyName, DisplayName;
  InstallScope Scope = InstallScope::AllUsers;
};

// DefaultLocale must name the locale that LocaleManifest describes; both take it from kLocale.
std::string VersionManifest(const Package& p) {
  return Yaml("version")
      .Field("PackageIdentifier", p.Id)
      .Field("PackageVersion", p.Version)
      .Line(std::string("DefaultLocale: ") + kLocale)
      .Finish();
}

std::string LocaleManifest(const Package& p, const DeploymentValues& values) {
  return Yaml("defaultLocale")
      .Field("PackageIdentifier", p.Id)
      .Field("PackageVersion", p.Version)
      .Line(std::string("PackageLocale: ") + kLocale)
      .Field("Publisher", p.Publisher)
      .Field("PackageName", p.Name)
      .Field("License", values.License)
      .Field("ShortDescription", values.ShortDescription)
      .Finish();
}

// One installer entry per scope the installer offers; where the user may choose, a switch says which.
void InstallerEntry(Yaml& yaml, const DeploymentValues& values, const Sha256Digest& sha, InstallScope scope,
                    bool chosen) {
  const bool machine = scope == InstallScope::AllUsers;
  // The dash opens a list item; the keys after it are indented by two spaces to belong to the same
  // item, hence depth 1 for the address and depth 2 below InstallerSwitches.
  yaml.Line("- Architecture: x64").Line(std::string("  Scope: ") + (machine ? "machine" : "user"));
  if (machine) yaml.Line("  ElevationRequirement: elevatesSelf");
  yaml.Field("InstallerUrl", values.InstallerUrl, 1).Line("  InstallerSha256: " + Upper(HexDigest(sha)));
  if (chosen) yaml.Line("  InstallerSwitches:").Field("Custom", machine ? u"/allusers" : u"/currentuser", 2);
}

std::string InstallerManifest(const Package& p, const DeploymentValues& values, const Sha256Digest& sha) {
  Yaml yaml("installer");
  // winget replaces <LOGPATH> and <INSTALLPATH> with real paths; the double quotes around them
  // keep a path with spaces in one argument.
  yaml.Field("PackageIdentifier", p.Id)
      .Field("PackageVersion", p.Version)
      .Line("InstallerType: exe")
      .Line("InstallModes:\n- interactive\n- silent\n- silentWithProgress")
      .Line("InstallerSwitches:")
      .Field("Silent", u"/quiet", 1)
      .Field("SilentWithProgress", u"/passive", 1)
      .Field("Log", u"/log=\"<LOGPATH>\"", 1)
      .Field("InstallLocation", u"/dir=\"<INSTALLPATH>\"", 1)
      .Line("InstallerSuccessCodes:\n- 3010")
      .Line("ExpectedReturnCodes:");
  for (const auto& r : kReturnCodes) {
    yaml.Line("- InstallerReturnCode: " + std::to_string(r.Code)).Line(std::string("  ReturnResponse: ") + r.Response);
  }
  // An older installed version is upgraded in place.
  yaml.Line("UpgradeBehavior: install").Field("ProductCode", p.KeyName);
  // Needed only when the uninstall entry shows another name than the package, such as "Tool 2" for
  // "Tool". The dash is part of the first key, so the other fields align with it at depth 1.
  if (p.DisplayName != p.Name) {
    yaml.Line("AppsAndFeaturesEntries:")
        .Field("- DisplayName", p.DisplayName)
        .Field("Publisher", p.Publisher, 1)
        .Field("DisplayVersion", p.Version, 1)
        .Field("ProductCode", p.KeyName, 1);
  }
  yaml.Line("Installers:");
  // Both entries carry the same address and hash, as it is one installer; only the scope, the
  // elevation and the switch differ.
  if (p.Scope == InstallScope::Choose) {
    InstallerEntry(yaml, values, sha, InstallScope::AllUsers, true);
    InstallerEntry(yaml, values, sha, InstallScope::CurrentUser, true);
  } else {
    InstallerEntry(yaml, values, sha, p.Scope, false);
  }
  return yaml.Finish();
}

// Where the uninstall entry is: the user's own for a current-user product, the machine's otherwise (a
// product whose user may choose is deployed for all users).
std::string UninstallEntry(const Package& p, bool registryProvider) {
  // registryProvider selects PowerShell's drive form, HKLM:\, over the full hive name that the
  // written rule shows.
  const bool user = p.Scope == InstallScope::CurrentUser;
  const std::string root =
      registryProvider ? (user ? "HKCU:\\" : "HKLM:\\") : (user ? "HKEY_CURRENT_USER\\" : "HKEY_LOCAL_MACHINE\\");
  return root + kUninstallRoot + ToUtf8(p.KeyName);
}

// The comparison is for equality, so another installed version, even a newer one, does not count
// as detected.
std::string DetectionRule(const Package& p) {
  return "Intune detection rule for " + ToUtf8(p.Name) + " " + ToUtf8(p.Version) +
         "\r\n\r\nRule type: Registry\r\nKey path: " + UninstallEntry(p, false) +
         "\r\nValue name: DisplayVersion\r\nDetection method: String comparison\r\nOperator: Equals\r\nValue: " +
         ToUtf8(p.Version) + "\r\nAssociated with a 32-bit app on 64-bit clients: No\r\n";
}

// In PowerShell's single quotes a $ is not expanded, so only the quote needs doubling.
std::string PowerShellText(const String& text) {
  std::string quoted = "'";
  for (const char c : ToUtf8(text)) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// Intune takes the app as installed only when the script ends with 0 and has written output, so
// both are needed. A missing key leaves $entry empty and leads to exit 1; -LiteralPath keeps
// brackets in a key name from acting as wildcards.
std::string DetectionScript(const Package& p) {
  return "# Intune detection for " + ToUtf8(p.Name) + " " + ToUtf8(p.Version) +
         ": writes a line and ends with 0 when this version is installed.\r\n"
         "$entry = Get-ItemProperty -LiteralPath " +
         PowerShellText(FromUtf8(UninstallEntry(p, true))) +
         " -ErrorAction SilentlyContinue\r\n"
         "if ($entry -and $entry.DisplayVersion -eq " +
         PowerShellText(p.Version) + ") {\r\n  Write-Output 'Installed'\r\n  exit 0\r\n}\r\nexit 1\r\n";
}

std::string CommandLines(const Package& p) {
  // Where the user may choose, both commands fix the scope to all users, in step with
  // UninstallEntry, which then looks in the machine's hive.
  const std::string scope = p.Scope == InstallScope::Choose ? " /allusers" : "";
  const bool user = p.Scope == InstallScope::CurrentUser;
  return "Install command: Install.EXE /quiet" + scope + "\r\nUninstall command: Install.EXE /quiet /uninstall" +
         scope + "\r\nInstall behavior: " + (user ? "User" : "System") +
         "\r\nReturn codes: 0 success; 3010 soft reboot; 1618 retry; 1638 already installed (nothing changed)\r\n";
}

}  // namespace

std::span<const DeploymentValue> DeploymentValueNames() { return kValues; }

// Ignores case; null for an unknown name.
const DeploymentValue* FindDeploymentValue(StringView name) {
  for (const DeploymentValue& value : kValues) {
    if (CompareTextNoCase(name, value.Name) == 0) return &value;
  }
  return nullptr;
}

// Empty when either part has nothing left after filtering; IsIdentifier then refuses it, and the
// author is asked for a publisher or an identifier.
String DefaultPackageIdentifier(const InstallScript& project) {
  const String publisher = IdentifierPart(project.PublishDetails[PublisherRow]);
  const String name = IdentifierPart(project.Application.ApplicationName);
  return publisher.empty() || name.empty() ? String{} : publisher + u"." + name;
}

DeploymentFiles MakeDeploymentFiles(const InstallScript& project, const DeploymentValues& given,
                                    const Sha256Digest& installer) {
  DeploymentValues values = given;
  // Only an empty identifier is replaced; a given one is kept as it is and must pass the same
  // check.
  if (values.PackageIdentifier.empty()) values.PackageIdentifier = DefaultPackageIdentifier(project);
  if (values.ShortDescription.empty()) {
    // Comments come first, then the application name. Either may still be too short and fail the
    // check below.
    const String& comments = project.PublishDetails[CommentsRow];
    values.ShortDescription = comments.empty() ? project.Application.ApplicationName : comments;
  }
  // A scope that cannot be parsed counts as all users.
  const Package p{values.PackageIdentifier,
                  project.PublishDetails[DisplayVersionRow],
                  project.Application.ApplicationName,
                  project.PublishDetails[PublisherRow],
                  project.PublishDetails[KeyNameRow],
                  project.PublishDetails[DisplayNameRow],
                  ParseInstallScope(project.Options.InstallScope).value_or(InstallScope::AllUsers)};
  // The table's order decides which problem is reported when several apply. InstallerUrl and
  // License have no default, so they fail here unless given.
  const struct {
    bool Wrong;
    const char16_t* Problem;
  } checks[] = {
      {!IsIdentifier(p.Id),
       u"The winget package identifier is not <publisher>.<name>: set the Publisher, or --set PackageIdentifier."},
      {!IsVersion(p.Version), u"A winget manifest needs a Display Version without \\ / : * ? \" < > |."},
      {p.Publisher.size() < 2, u"A winget manifest needs a Publisher of two characters or more."},
      {p.Name.size() < 2, u"A winget manifest needs an Application Name of two characters or more."},
      {p.KeyName.empty(), u"A winget manifest needs the Key Name of the uninstall entry."},
      {p.DisplayName.empty(), u"A winget manifest needs the Display Name of the uninstall entry."},
      {!IsWebAddress(values.InstallerUrl),
       u"A winget manifest needs the installer's download address: --set InstallerUrl=https://..."},
      {values.License.size() < 3, u"A winget manifest needs a License of three characters or more."},
      {values.ShortDescription.size() < 3,
       u"A winget manifest needs a ShortDescription of three characters or more (or Comments)."},
  };
  for (const auto& check : checks) {
    if (check.Wrong) return {{}, check.Problem};
  }
  // The identifier can serve as a file name because its check has ruled out path and wildcard
  // characters. "A.B" gives A.B.yaml, A.B.installer.yaml and A.B.locale.en-US.yaml.
  return {{{p.Id + u".yaml", VersionManifest(p)},
           {p.Id + u".installer.yaml", InstallerManifest(p, values, installer)},
           {p.Id + u".locale." + FromUtf8(kLocale) + u".yaml", LocaleManifest(p, values)},
           {u"Intune detection.txt", DetectionRule(p)},
           {u"Intune detection.ps1", DetectionScript(p)},
           {u"Intune commands.txt", CommandLines(p)}},
          {}};
}

}  // namespace zi
