// ValidationReport.cpp — the 25 checks of a project, in the order of the report's rows.
#include "builder/core/ValidationReport.h"

#include "common/core/InstallFolderRule.h"

namespace zi {
namespace {

constexpr char16_t kProgramDetails[] = u"Program Details";
constexpr char16_t kPublishDetails[] = u"Publish Details";

// One check of an application detail: the finding when present and when empty, and for a
// detail that must also be of a form, the error when it is not.
struct DetailCheck {
  String ApplicationDetails::*Field;
  const char16_t* PresentText;
  FindingKind MissingKind;
  const char16_t* MissingText;
  bool (*Acceptable)(StringView) = nullptr;
  const char16_t* UnacceptableText = nullptr;
};

const DetailCheck kDetailChecks[] = {
    {&ApplicationDetails::ApplicationName, u"Success - Application Name Has Been Specified", FindingKind::Error,
     u"Error - No Application Name Specified"},
    {&ApplicationDetails::PathName, u"Success - Application Path Has Been Specified", FindingKind::Error,
     u"Error - No Application Path Specified", &IsSafePathName,
     u"Error - Application Path Must Name A Folder Below Program Files"},
    {&ApplicationDetails::UninstallKey, u"Uninstall Key Specified", FindingKind::Error,
     u"Error - No Uninstall Key Specified"},
    {&ApplicationDetails::RarFileName, u"Success - RAR File Has Been Selected", FindingKind::Error,
     u"Error - No RAR File Selected"},
    {&ApplicationDetails::EulaFileName, u"Success - EULA Has Been Selectged", FindingKind::Info,
     u"Info - EULA Not Used"},
    {&ApplicationDetails::LogoFileName, u"Success - Logo Has Been Selected", FindingKind::Warning,
     u"Warning - Default logo will be used"},
    {&ApplicationDetails::ExeIconFileName, u"Success - EXE Icon Has Been Selected", FindingKind::Warning,
     u"Warning - Default EXE Icon will be used"},
};

// The first four publish details are required; the others only inform.
constexpr size_t kRequiredPublishDetails = 4;

struct ListCheck {
  int (*Count)(const InstallerProject&);
  const char16_t* PresentText;
  const char16_t* MissingText;
  const char16_t* Location;
};

const ListCheck kListChecks[] = {
    {&DesktopIconCount, u"Success - Desktop Icons Have Been Defined", u"Info - No Desktop Icons Will Be Present",
     u"Desktop Icons"},
    {&ProgramGroupCount, u"Success - Program Groups Have Been Defined", u"Info - No Program Groups Will Be Presnet",
     u"Program Groups"},
    {&AssociationCount, u"Success - Program Assoications Have Been Defined",
     u"Info - No Program Assoications Will Be Present", u"Program Assoications"},
};

int& Counter(ProjectReport& report, FindingKind kind) {
  switch (kind) {
    case FindingKind::Success:
      return report.Success;
    case FindingKind::Error:
      return report.Errors;
    case FindingKind::Warning:
      return report.Notice;
    case FindingKind::Info:
      break;
  }
  return report.Info;
}

void Add(ProjectReport& report, bool present, const String& presentText, FindingKind missingKind,
         const String& missingText, const String& location) {
  AddFinding(report, {present ? FindingKind::Success : missingKind, present ? presentText : missingText, location});
}

}  // namespace

void AddFinding(ProjectReport& report, const Finding& finding) {
  report.Findings.push_back(finding);
  ++Counter(report, finding.Kind);
}

ProjectReport CheckProject(const InstallerProject& project) {
  ProjectReport report;
  report.Findings.reserve(kFindingCount);
  for (const DetailCheck& c : kDetailChecks) {
    const String& value = project.Application.*c.Field;
    if (!value.empty() && c.Acceptable && !c.Acceptable(value)) {
      AddFinding(report, {FindingKind::Error, c.UnacceptableText, kProgramDetails});
      continue;
    }
    Add(report, !value.empty(), c.PresentText, c.MissingKind, c.MissingText, kProgramDetails);
  }
  for (size_t row = 0; row < kPublishDetailCount; ++row) {
    const String key = kPublishDetailKeys[row];
    const bool required = row < kRequiredPublishDetails;
    Add(report, !project.PublishDetails[row].empty(), u"Success - Field " + key + u" Is Populated",
               required ? FindingKind::Error : FindingKind::Info,
               (required ? u"Error - Field " : u"Info - Field ") + key + u" Not Populated", kPublishDetails);
  }
  for (const ListCheck& c : kListChecks) {
    Add(report, c.Count(project) >= 1, c.PresentText, FindingKind::Info, c.MissingText, c.Location);
  }
  return report;
}

FindingKindView ViewOf(FindingKind kind) {
  switch (kind) {
    case FindingKind::Success:
      return {u" Success", 4};
    case FindingKind::Error:
      return {u" Error", 3};
    case FindingKind::Warning:
      return {u" Warning", 2};
    case FindingKind::Info:
      break;
  }
  return {u" Info", 6};
}

Verdict VerdictOf(const ProjectReport& report) {
  if (report.Errors > 0) {
    return {VerdictPicture::Errors,
            u"Your project may not be compiled at this time due to the errors and warnings generated. Please "
            u"address the errors and warnings first."};
  }
  if (report.Notice > 0) {
    return {VerdictPicture::Warnings,
            u"Your project may be compiled however there some fields that may need addressing first. The fields "
            u"have been listed below."};
  }
  return {VerdictPicture::Complete, u"Your project is complete and may be compiled when ready."};
}

String CountsText(const ProjectReport& report) {
  String text;
  for (const int count : {report.Errors, report.Notice, report.Info, report.Success}) {
    if (!text.empty()) text += u'\r';
    text += DecimalText(count);
  }
  return text;
}

}  // namespace zi
