// ValidationReport.h — what a project still lacks: 25 findings, their counts and the verdict.
#pragma once

#include <vector>

#include "builder/core/InstallerProject.h"

namespace zi {

enum class FindingKind { Success, Error, Warning, Info };

struct Finding {
  FindingKind Kind;
  String Description;
  String Location;
};

// The rows every report has; findings about the archive may follow them.
inline constexpr int kFindingCount = 25;

struct ProjectReport {
  std::vector<Finding> Findings;
  // Counts in the order the builder's window declares them.
  int Notice = 0;  // warnings
  int Errors = 0;
  int Success = 0;
  int Info = 0;
};

// Runs every check on the project alone; a value is present when not empty (nothing is trimmed).
ProjectReport CheckProject(const InstallerProject& project);

// Appends a finding and counts it.
void AddFinding(ProjectReport& report, const Finding& finding);

// How the report page shows a kind: the text of the "Type" column and the image index; and the word a screen
// reader says for it.
struct FindingKindView {
  const char16_t* TypeText;
  int ImageIndex;
  const char16_t* Spoken;
};
FindingKindView ViewOf(FindingKind kind);

enum class VerdictPicture { Complete, Warnings, Errors };
struct Verdict {
  VerdictPicture Picture;
  const char16_t* Text;
};
// Errors outweigh warnings; info findings never change the verdict.
Verdict VerdictOf(const ProjectReport& report);

inline constexpr char16_t kCountCaptions[] = u"Errors : \rWarnings : \rInformation : \rSuccessful : ";
// The four counts beside their captions: errors, warnings, information, successes.
String CountsText(const ProjectReport& report);

// A row as a screen reader reads it: its kind first ("Error: ..."), then what it says and where.
String SpokenFinding(const Finding& finding);
// The counts each after its caption, on one line: the two columns the page draws read as one.
String SpokenCounts(const ProjectReport& report);

}  // namespace zi
