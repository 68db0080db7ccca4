// ProjectCommands.cpp — the project file commands; file errors become messages, never end the program.
#include "builder/core/ProjectCommands.h"

#include "builder/core/ProjectFile.h"
#include "common/core/FileError.h"

namespace zi {

// Runs the project file commands on the window's project. Loading and saving turn a FileError into
// a message and a result, which the callers use to decide whether to go on. Here a failed load
// leaves the freshly reset project in place, and the check runs either way.
void ProjectCommands::Start(const String& firstArgument) {
  window_.ResetProject();
  if (!firstArgument.empty()) LoadProject(firstArgument);
  window_.Project().Modified = false;
  window_.Session().TestProject();
}

void ProjectCommands::NewProject() {
  if (!AskSaveChanges()) return;
  window_.ResetProject();
  window_.Session().TestProject();
  // Cleared last, so that nothing done during the reset leaves the new project marked as edited.
  window_.Project().Modified = false;
}

void ProjectCommands::OpenProject() {
  const String fileName = dialogs_.ChooseOpenFile(kProjectDialog);
  if (fileName.empty() || !LoadProject(fileName)) return;
  ask_.Show(MessageKind::Information, u"Project " + fileName + u" has been loaded");
  window_.Project().Modified = false;
}

// A failed write keeps the previous file and the Modified mark; only the name chosen in the dialog stays.
SaveOutcome ProjectCommands::SaveProject() {
  InstallerProject& project = window_.Project();
  if (project.ProjectFileName.empty()) {
    String fileName = dialogs_.ChooseSaveFile(kProjectDialog);
    // Leaves before the name is stored, so the next save asks for one again.
    if (fileName.empty()) return SaveOutcome::Cancelled;
    project.ProjectFileName = std::move(fileName);
  }
  try {
    WriteProjectFile(project, project.ProjectFileName);
  } catch (const FileError& error) {
    ask_.Show(MessageKind::Error, error.Message());
    return SaveOutcome::Failed;
  }
  window_.ShowTitle();
  ask_.Show(MessageKind::Information, kProjectSaved);
  project.Modified = false;
  return SaveOutcome::Saved;
}

bool ProjectCommands::LoadProject(const String& fileName) {
  std::optional<InstallerProject> read;
  try {
    read = ReadProjectFile(fileName);
  } catch (const FileError& error) {
    ask_.Show(MessageKind::Error, error.Message());
    return false;
  }
  if (!read) {
    ask_.Show(MessageKind::Error, u"Unable to read " + fileName + u". Incorrect File Format");
    return false;
  }
  InstallerProject& project = window_.Project();
  InstallScript& script = project;
  // Copies only the install script part; the project's other state, such as its file name, is not
  // taken from the file.
  script = *read;
  project.Modified = true;
  const String& archive = project.Application.RarFileName;
  if (!archive.empty()) {
    if (files_.FileExists(archive)) {
      window_.ImportRarFile(archive);
    } else {
      // A missing archive only warns: the load goes on and still returns true.
      ask_.Show(MessageKind::Warning, archive + u" could not be found. Data may be missing");
    }
  }
  window_.Editors().PopulateAll();
  window_.ShowPage(ApplicationDetailsPage);
  window_.Session().TestProject();
  // Reached only after a successful read, so a failed load keeps the old name and a later save
  // does not overwrite the unreadable file.
  project.ProjectFileName = fileName;
  window_.ShowProject();
  return true;
}

bool ProjectCommands::AskSaveChanges() {
  if (!window_.Project().Modified || !ask_.AskYesNo(kSaveChangesQuestion)) return true;
  // Cancelling the file dialog counts like answering No: the caller goes on.
  return SaveProject() != SaveOutcome::Failed;
}

bool ProjectCommands::ConfirmQuit() {
  // A modified project gets only the save question, and either answer ends the program unless the
  // write fails.
  if (window_.Project().Modified) return AskSaveChanges();
  return ask_.AskYesNo(kLeaveBuilderQuestion);
}

}  // namespace zi
