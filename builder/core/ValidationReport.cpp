// ValidationReport.cpp — the 25 checks of a project, in the order of the report's rows.
#include "builder/core/ValidationReport.h"

#include <algorithm>

#include "common/core/project/ProjectFields.h"

namespace zi {
namespace {

// Checks a project's fields and lists, gathers the findings with a count per kind, and words the
// result for the page and for a screen reader. CheckProject sends the fields through CheckField
// and the lists through Add; both end in AddFinding, which keeps the rows and the counts in step.
// VerdictOf, CountsText and SpokenCounts work from the counts alone, while ViewOf and
// SpokenFinding word a single finding.
constexpr char16_t kProgramDetails[] = u"Program Details";
constexpr char16_t kPublishDetails[] = u"Publish Details";

// A check on how many entries a list has: one or more gives a Success row, none gives an Info row,
// so an empty list leaves the verdict unchanged.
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

// Returns a reference so that AddFinding can increment the count in place. Warnings are counted in
// Notice, and Info is handled after the switch so that every path returns a counter.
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

struct EmptyFinding {
  FindingKind Kind;
  const char16_t* Word;  // how the publish wording names it
};

// In EmptyValue order.
constexpr EmptyFinding kEmptyFindings[] = {
    {FindingKind::Error, u"Error"}, {FindingKind::Warning, u"Warning"}, {FindingKind::Info, u"Info"}};

// An application detail has its own wording; a publish detail is named in the common one.
void CheckField(ProjectReport& report, const InstallScript& project, const ProjectField& field) {
  const FieldReport& rule = field.Report;
  const String& value = ValueOf(project, field);
  const bool publish = rule.Present == nullptr;
  const String location = publish ? kPublishDetails : kProgramDetails;
  // Comes first so that a filled field refused by Acceptable yields a single Error row and no
  // Success row. An empty value skips this test and is judged by WhenEmpty.
  if (!value.empty() && rule.Acceptable && !rule.Acceptable(value)) {
    return AddFinding(report, {FindingKind::Error, rule.Unacceptable, location});
  }
  if (value.empty() && rule.WhenEmpty == EmptyValue::None) return;
  const EmptyFinding& missing = kEmptyFindings[static_cast<size_t>(rule.WhenEmpty)];
  if (!publish) return Add(report, !value.empty(), rule.Present, missing.Kind, rule.Missing, location);
  const String label = field.Label;
  // The inner parentheses build a String first, since two character pointers cannot be added. An
  // empty field labelled Contact whose rule is a warning reads "Warning - Field Contact Not
  // Populated".
  Add(report, !value.empty(), u"Success - Field " + label + u" Is Populated", missing.Kind,
      missing.Word + (u" - Field " + label) + u" Not Populated", location);
}

}  // namespace

void AddFinding(ProjectReport& report, const Finding& finding) {
  report.Findings.push_back(finding);
  ++Counter(report, finding.Kind);
}

ProjectReport CheckProject(const InstallerProject& project) {
  ProjectReport report;
  // Just a starting capacity: options that are set add rows beyond it, and the vector grows.
  report.Findings.reserve(kFindingCount);
  for (const ProjectField& field : ApplicationFields()) CheckField(report, project, field);
  for (const ProjectField& field : PublishFields()) CheckField(report, project, field);
  for (const ListCheck& c : kListChecks) {
    Add(report, c.Count(project) >= 1, c.PresentText, FindingKind::Info, c.MissingText, c.Location);
  }
  // Options come last, and only once set: a project without them reports as before they existed.
  for (const ProjectField& field : OptionFields()) CheckField(report, project, field);
  return report;
}

FindingKindView ViewOf(FindingKind kind) {
  switch (kind) {
    case FindingKind::Success:
      return {u" Success", 4, u"Success"};
    case FindingKind::Error:
      return {u" Error", 3, u"Error"};
    case FindingKind::Warning:
      return {u" Warning", 2, u"Warning"};
    case FindingKind::Info:
      break;
  }
  return {u" Info", 6, u"Information"};
}

Verdict VerdictOf(const ProjectReport& report) {
  // The order of the tests sets the precedence: 1 error with 5 warnings gives the Errors verdict,
  // while 0 errors and 0 warnings gives Complete whatever the Info count.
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
  // The order follows the lines of kCountCaptions, not the order of the struct's fields, so that
  // numbers and captions line up. 2 errors, 0 warnings, 3 infos and 20 successes give 2, 0, 3 and
  // 20 on four lines.
  for (const int count : {report.Errors, report.Notice, report.Info, report.Success}) {
    if (!text.empty()) text += u'\r';
    text += DecimalText(count);
  }
  return text;
}

String SpokenFinding(const Finding& finding) {
  // Spoken is a plain character pointer, so the parentheses make the right-hand side a String
  // before the two are joined.
  String spoken = ViewOf(finding.Kind).Spoken + (u": " + finding.Description);
  if (!finding.Location.empty()) spoken += u", " + finding.Location;
  return spoken;
}

// Walks the captions and the counts in step, cutting one caption at each carriage return: counts
// of 2, 0, 3 and 20 give "Errors : 2, Warnings : 0, Information : 3, Successful : 20". There must
// be a caption for every count, as substr throws once start lies past the end.
String SpokenCounts(const ProjectReport& report) {
  const StringView captions = kCountCaptions;
  String spoken;
  size_t start = 0;
  for (const int count : {report.Errors, report.Notice, report.Info, report.Success}) {
    // The last caption has no carriage return after it, so find returns npos and min brings that
    // back to the end of the text.
    const size_t end = std::min(captions.find(u'\r', start), captions.size());
    if (!spoken.empty()) spoken += u", ";
    spoken.append(captions.substr(start, end - start)).append(DecimalText(count));
    start = end + 1;
  }
  return spoken;
}

}  // namespace zi
