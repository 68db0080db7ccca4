// ProjectLines.cpp — a project's values in layout order.
#include "ProjectLines.h"

namespace zi {

// Flattens a project into layout order: application details, publish details, then the item slots.
StringList ScriptLinesOf(const InstallerProject& project) {
  StringList lines;
  lines.reserve(kScriptLineCount);
  for (const auto field : kApplicationDetailOrder) {
    // Reserved is written blank but keeps its line, so later lines hold their positions.
    lines.push_back(field == &ApplicationDetailsStruct::Reserved ? String{} : project.ApplicationDetails.*field);
  }
  lines.insert(lines.end(), project.PublishDetails.begin(), project.PublishDetails.end());
  AppendSlotLines(project.Items, lines);
  return lines;
}

}  // namespace zi
