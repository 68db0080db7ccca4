// BuilderWindow.h — the builder window's editing rules: bound values, file choices, publish details, archive.
#pragma once

#include "builder/core/ArchiveImport.h"
#include "builder/core/FileDialogs.h"
#include "builder/core/ItemEditors.h"
#include "builder/core/ProjectSession.h"
#include "common/core/project/ProjectFields.h"

namespace zi {

// The boxes of the application details page.
enum class DetailBox { ApplicationName, PathName, UninstallKey, RarFileName, EulaFileName, LogoFileName, ExeIcon };
inline constexpr DetailBox kDetailBoxes[] = {
    DetailBox::ApplicationName, DetailBox::PathName,     DetailBox::UninstallKey, DetailBox::RarFileName,
    DetailBox::EulaFileName,    DetailBox::LogoFileName, DetailBox::ExeIcon};
// The value each box shows.
const ProjectField& BoundValue(DetailBox box);
// The values that name no file are typed into; the file names come from Browse and Clear.
bool IsTypedInto(DetailBox box);

// The four file names: each has a Browse button; all but the archive also have a Clear button.
enum class FileRow { Rar, Eula, Logo, ExeIcon };
const FileDialogOptions& BrowseDialogOf(FileRow row);

// The install scope's choices, in the order of the details page's list: what each says, and the
// project's value for it (all users is the value left empty, as before the choice existed).
struct ScopeChoice {
  const char16_t* Text;
  const char16_t* Value;
};
inline constexpr ScopeChoice kScopeChoices[] = {
    {u"All users (needs administrator rights)", u""},
    {u"Current user (no administrator rights)", u"currentuser"},
    {u"Let the user choose", u"choose"},
};
// The choice a project's value stands for; none for a value the list does not hold.
std::optional<size_t> ScopeChoiceOf(StringView value);

// The installer language's choices, in the order of the details page's list: the user's display language first
// (the value left empty), then each language the installer speaks, named in English as the builder is.
const StringList& LanguageChoices();
// The project's value for a choice, and the choice a value stands for (none for a value the list does not hold).
String LanguageValueOf(size_t choice);
std::optional<size_t> LanguageChoiceOf(StringView value);

// How a row of PublishEditor takes input; its keys are never edited.
enum class PublishRowStyle { Editable, ReadOnly, PickList };
PublishRowStyle StyleOf(size_t row);

class BuilderWindowView {
 public:
  virtual ~BuilderWindowView() = default;
  virtual void ShowTitle(const String& title) = 0;
  virtual void ShowDetail(DetailBox box, const String& text) = 0;        // reports no change back
  virtual void ShowInstallScope(std::optional<size_t> choice) = 0;       // none: no entry chosen
  virtual void ShowMainProgramChoices(const StringList& choices) = 0;    // the first, empty, chooses none
  virtual void ShowMainProgram(std::optional<size_t> choice) = 0;        // none: no entry chosen
  virtual void ShowInstallerLanguage(std::optional<size_t> choice) = 0;  // none: no entry chosen
  virtual void ShowPublishDetail(size_t row, const String& value) = 0;
  virtual void ShowDisplayIconChoices(const StringList& choices) = 0;
  virtual void ShowArchiveFiles(const StringList& rows, const String& totalFiles, const String& archiveSize) = 0;
  virtual void ShowPage(int page) = 0;
};

struct BuilderWindowParts {
  BuilderWindowView& View;
  ReportView& Report;
  ItemEditorView& Items;
  Prompts& Ask;
  FileDialogs& Dialogs;
  ArchiveLister& Archives;
  const FileSystem& Files;  // the licence, logo and icon the report looks at
};

class BuilderWindow {
 public:
  BuilderWindow(InstallerProject& project, const BuilderWindowParts& parts);

  ProjectSession& Session() { return session_; }
  ItemEditors& Editors() { return editors_; }
  InstallerProject& Project() { return session_.Project(); }

  // Typing in the application name, path name or uninstall key; the read-only boxes take no typing.
  void DetailChanged(DetailBox box, const String& text);
  // A value typed into the publish grid; the fixed rows take no typing.
  void PublishDetailEdited(size_t row, const String& value);
  // An edit given up: the row gets back the value it had, the pick list's row included.
  void PublishDetailRestored(size_t row, const String& value);
  // An entry of the Display Icon pick list chosen.
  void DisplayIconPicked(int entry);
  // An entry of the install scope's list chosen.
  void InstallScopePicked(size_t choice);
  // An entry of the main program's list chosen.
  void MainProgramPicked(size_t choice);
  // An entry of the installer language's list chosen.
  void InstallerLanguagePicked(size_t choice);
  void Browse(FileRow row);
  void Clear(FileRow row);
  // The author switched tabs.
  void PageChanged(int page);

  // Lists the archive into the file view, the drop-down lists and the Display Icon pick list.
  void ImportRarFile(const String& fileName);
  // Back to a new project, with every view emptied; the report is not refreshed.
  void ResetProject();
  // Every value of the project into its box, and the title.
  void ShowProject();
  void ShowTitle();
  // Brings a page to the front as the program's own step; the editors carry on as they are.
  void ShowPage(int page);

 private:
  void ShowArchive(const ArchiveImport& import);
  // The entry the project's main program stands for; none for a name the list does not hold.
  std::optional<size_t> MainProgramChoice() const;

  BuilderWindowParts parts_;
  RememberedListing archives_;  // the import and the report share one listing
  ProjectSession session_;
  ItemEditors editors_;
  StringList displayIcons_;
  StringList mainPrograms_;
};

}  // namespace zi
