// ProjectFields.cpp — the table of project values, and their lines in the install script.
#include "common/core/project/ProjectFields.h"

#include <array>

#include "common/core/InstallFolderRule.h"
#include "common/core/TextCompare.h"
#include "common/core/project/InstallLanguage.h"
#include "common/core/project/InstallScope.h"
#include "common/core/project/MainProgram.h"

namespace zi {
namespace {

// Holds one row per project value and moves values between an InstallScript and its list of lines
// by walking those rows. Each row carries an accessor that returns a reference into the script, so
// the same row serves reading and writing. A row's Line decides the route: a positive number is a
// fixed position, while 0 means a "name=value" line found by its tag after the fixed layout. The
// group accessors cut the table by position, so the order of the rows matters as much as their
// contents.
constexpr FieldReport kRequired{EmptyValue::Error};
constexpr FieldReport kOptional{EmptyValue::Info};

// Line 3 is reserved: written empty and never read.
constexpr size_t kApplicationFields = kApplicationDetailCount - 1;
// Must equal the number of option rows at the table's end. A larger count would leave a
// value-initialized last row whose Name and Of are null, and the loops below use both; a smaller
// one does not compile.
constexpr size_t kOptionFields = 3;

// Rows stand in three runs, application, publish, options, because the spans below are cut by
// count alone. The lambdas capture nothing, so they convert to the plain function pointer in Of
// and the table can be constexpr.
constexpr std::array<ProjectField, kApplicationFields + kPublishDetailCount + kOptionFields> kFields = {{
    {u"ApplicationName",
     1,
     [](InstallScript& s) -> String& { return s.Application.ApplicationName; },
     u"Application &Name :",
     false,
     {EmptyValue::Error, u"Success - Application Name Has Been Specified", u"Error - No Application Name Specified"}},
    {u"PathName",
     2,
     [](InstallScript& s) -> String& { return s.Application.PathName; },
     u"&Path Name :",
     false,
     {EmptyValue::Error, u"Success - Application Path Has Been Specified", u"Error - No Application Path Specified",
      &IsSafePathName, u"Error - Application Path Must Name A Folder Below Program Files"}},
    {u"UninstallKey",
     4,
     [](InstallScript& s) -> String& { return s.Application.UninstallKey; },
     u"&Uninstall Key :",
     false,
     {EmptyValue::Error, u"Uninstall Key Specified", u"Error - No Uninstall Key Specified"}},
    {u"RarFileName",
     5,
     [](InstallScript& s) -> String& { return s.Application.RarFileName; },
     u"&RAR Filename :",
     true,
     {EmptyValue::Error, u"Success - RAR File Has Been Selected", u"Error - No RAR File Selected"}},
    {u"EulaFileName",
     6,
     [](InstallScript& s) -> String& { return s.Application.EulaFileName; },
     u"&EULA File Name :",
     true,
     {.WhenEmpty = EmptyValue::Info,
      .Present = u"Success - EULA Has Been Selectged",
      .Missing = u"Info - EULA Not Used",
      .Holds = FileKind::Licence,
      .File = u"EULA File"}},
    {u"LogoFileName",
     7,
     [](InstallScript& s) -> String& { return s.Application.LogoFileName; },
     u"Lo&go File Name :",
     true,
     {.WhenEmpty = EmptyValue::Warning,
      .Present = u"Success - Logo Has Been Selected",
      .Missing = u"Warning - Default logo will be used",
      .Holds = FileKind::Bitmap,
      .File = u"Logo File"}},
    {u"ExeIconFileName",
     8,
     [](InstallScript& s) -> String& { return s.Application.ExeIconFileName; },
     u"E&XE Icon :",
     true,
     {.WhenEmpty = EmptyValue::Warning,
      .Present = u"Success - EXE Icon Has Been Selected",
      .Missing = u"Warning - Default EXE Icon will be used",
      .Holds = FileKind::Icon,
      .File = u"EXE Icon File"}},
    // The first four publish details are required; the others only inform.
    {u"KeyName", 9, [](InstallScript& s) -> String& { return s.PublishDetails[KeyNameRow]; }, u"Key Name", false,
     kRequired},
    {u"DisplayName", 10, [](InstallScript& s) -> String& { return s.PublishDetails[DisplayNameRow]; }, u"Display Name",
     false, kRequired},
    {u"UninstallString", 11, [](InstallScript& s) -> String& { return s.PublishDetails[UninstallStringRow]; },
     u"Uninstall String", false, kRequired},
    {u"DisplayIcon", 12, [](InstallScript& s) -> String& { return s.PublishDetails[DisplayIconRow]; }, u"Display Icon",
     false, kRequired},
    {u"ModifyPath", 13, [](InstallScript& s) -> String& { return s.PublishDetails[ModifyPathRow]; }, u"Modify Path",
     false, kOptional},
    {u"ProductID", 14, [](InstallScript& s) -> String& { return s.PublishDetails[ProductIdRow]; }, u"Product ID", false,
     kOptional},
    {u"Publisher", 15, [](InstallScript& s) -> String& { return s.PublishDetails[PublisherRow]; }, u"Publisher", false,
     kOptional},
    {u"DisplayVersion", 16, [](InstallScript& s) -> String& { return s.PublishDetails[DisplayVersionRow]; },
     u"Display Version", false, kOptional},
    {u"Contact", 17, [](InstallScript& s) -> String& { return s.PublishDetails[ContactRow]; }, u"Contact", false,
     kOptional},
    {u"HelpLink", 18, [](InstallScript& s) -> String& { return s.PublishDetails[HelpLinkRow]; }, u"HelpLink", false,
     kOptional},
    {u"RegisteredCompany", 19, [](InstallScript& s) -> String& { return s.PublishDetails[RegisteredCompanyRow]; },
     u"Registered Company", false, kOptional},
    {u"RegisteredOwner", 20, [](InstallScript& s) -> String& { return s.PublishDetails[RegisteredOwnerRow]; },
     u"Registered Owner", false, kOptional},
    {u"ReadMe", 21, [](InstallScript& s) -> String& { return s.PublishDetails[ReadMeRow]; }, u"Read Me", false,
     kOptional},
    {u"URLUpdateInformation", 22, [](InstallScript& s) -> String& { return s.PublishDetails[UrlUpdateInformationRow]; },
     u"URL Update Information", false, kOptional},
    {u"Comments", 23, [](InstallScript& s) -> String& { return s.PublishDetails[CommentsRow]; }, u"Comments", false,
     kOptional},
    // The options, on tagged lines.
    {u"InstallScope",
     0,
     [](InstallScript& s) -> String& { return s.Options.InstallScope; },
     u"&Install Scope :",
     false,
     {EmptyValue::None, u"Success - Install Scope Has Been Chosen", u"", &IsInstallScopeName,
      u"Error - Install Scope Must Be allusers, currentuser Or choose"}},
    {u"MainProgram",
     0,
     [](InstallScript& s) -> String& { return s.Options.MainProgram; },
     u"&Main Program :",
     false,
     {EmptyValue::None, u"Success - Main Program Has Been Chosen", u"", &IsMainProgramName,
      u"Error - Main Program Must Be A Program (.exe) Below The Install Folder"}},
    {u"Language",
     0,
     [](InstallScript& s) -> String& { return s.Options.Language; },
     u"Installer &Language :",
     false,
     {EmptyValue::None, u"Success - Installer Language Has Been Chosen", u"", &IsLanguageValue,
      u"Error - Installer Language Must Be auto, en, de, fr, es, ja, zh-Hans Or ar"}},
}};

static_assert(kFields[kApplicationFields].Line == kFirstPublishDetailLine);
static_assert(kFields[kApplicationFields + kPublishDetailCount - 1].Line == kFirstSlotLine - 1);
// Index 22 must be the first tagged row, so no fixed row has slipped in behind the publish
// details.
static_assert(kFields[kApplicationFields + kPublishDetailCount].Line == 0);

// Index into the line list of line number line.
constexpr size_t At(int line) { return static_cast<size_t>(line - 1); }

}  // namespace

std::span<const ProjectField> ProjectFields() { return kFields; }
std::span<const ProjectField> ApplicationFields() { return ProjectFields().first(kApplicationFields); }
std::span<const ProjectField> PublishFields() {
  return ProjectFields().subspan(kApplicationFields, kPublishDetailCount);
}
// Without a count the span runs to the table's end, so an option row added there is included.
std::span<const ProjectField> OptionFields() {
  return ProjectFields().subspan(kApplicationFields + kPublishDetailCount);
}

// Of takes only a mutable script, hence the cast; the table's accessors merely return a member's
// reference and change nothing. The result refers into script and is valid only as long as it is.
const String& ValueOf(const InstallScript& script, const ProjectField& field) {
  return field.Of(const_cast<InstallScript&>(script));
}

// The pointer leads into the static table, so it stays valid and must not be freed; an unknown
// name gives null, which callers have to check.
const ProjectField* FindProjectField(StringView name) {
  for (const ProjectField& field : kFields) {
    if (CompareTextNoCase(name, field.Name) == 0) return &field;
  }
  return nullptr;
}

// Fixed rows are assigned by index, so lines must already hold all 320 entries, as
// InstallScriptLines arranges. Tagged rows are appended, and ReadFieldLines looks for them only
// behind those 320.
void WriteFieldLines(const InstallScript& script, std::span<const ProjectField> fields, StringList& lines) {
  for (const ProjectField& field : fields) {
    const String& value = ValueOf(script, field);
    if (field.Line > 0) {
      lines[At(field.Line)] = value;
    } else if (!value.empty()) {
      // The parentheses build a String first, since two bare character pointers cannot be added.
      // InstallScope with value "choose" becomes "InstallScope=choose".
      lines.push_back(field.Name + (u"=" + value));
    }
  }
}

// Fixed fields are always overwritten, but a tagged field without a line keeps what script held
// before. Pass a fresh script, as InstallScriptFromLines does, to have absent options come out
// empty.
void ReadFieldLines(std::span<const String> lines, std::span<const ProjectField> fields, InstallScript& script) {
  const auto line = [&](int number) { return At(number) < lines.size() ? lines[At(number)] : String{}; };
  for (const ProjectField& field : fields) {
    if (field.Line > 0) field.Of(script) = line(field.Line);
  }
  for (size_t i = kScriptLineCount; i < lines.size(); ++i) {
    // Only the first equals sign splits, so a value may contain more: "MainProgram=a=b.exe" gives
    // the tag "MainProgram" and the value "a=b.exe".
    const size_t equals = lines[i].find(u'=');
    if (equals == String::npos) continue;
    const StringView tag = StringView(lines[i]).substr(0, equals);
    for (const ProjectField& field : fields) {
      if (field.Line == 0 && CompareTextNoCase(tag, field.Name) == 0) field.Of(script) = lines[i].substr(equals + 1);
    }
  }
}

}  // namespace zi
