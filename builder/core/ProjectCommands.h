// ProjectCommands.h — New, Open and Save of the builder's project file, the save question and quitting.
#pragma once

#include "builder/core/BuilderWindow.h"
#include "common/core/FileSystem.h"

namespace zi {

inline constexpr FileDialogOptions kProjectDialog = {u"Zolta Installer Builder Project|*.QVProj", u".QVProj", false};
inline constexpr char16_t kProjectSaved[] = u"Project Saved";
inline constexpr char16_t kSaveChangesQuestion[] = u"Do you wish to save changes?";
inline constexpr char16_t kLeaveBuilderQuestion[] = u"Do you wish leave Zoltas Installer Builder?";

enum class SaveOutcome { Saved, Cancelled, Failed };

class ProjectCommands {
 public:
  ProjectCommands(BuilderWindow& window, Prompts& ask, FileDialogs& dialogs, const FileSystem& files)
      : window_(window), ask_(ask), dialogs_(dialogs), files_(files) {}

  // FormCreate: a new project, the one named on the command line when there is one, and its report.
  void Start(const String& firstArgument);

  void NewProject();
  void OpenProject();
  SaveOutcome SaveProject();
  // Replaces the project with the file's and shows it; false, with a message and nothing changed, when unreadable.
  // Filling the boxes is an edit, so the loaded project is marked modified until the caller clears the mark.
  bool LoadProject(const String& fileName);
  // Offers to save unsaved changes; false only when the author chose to save and the file could not be
  // written, so that the caller stops instead of discarding the changes.
  bool AskSaveChanges();
  // True when the program is to end.
  bool ConfirmQuit();

 private:
  BuilderWindow& window_;
  Prompts& ask_;
  FileDialogs& dialogs_;
  const FileSystem& files_;
};

}  // namespace zi
