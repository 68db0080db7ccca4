// BuilderWindow.cpp — every edit of the window ends in a re-checked, modified project.
#include "builder/core/BuilderWindow.h"

#include <algorithm>

#include "common/core/EntryNames.h"
#include "common/core/project/InstallLanguage.h"
#include "common/core/project/InstallScope.h"

namespace zi {
namespace {

// Turns the author's actions in the window into changes of one InstallerProject. A handler checks
// its index or box, writes the project's value, updates the view where needed, and calls
// session_.Changed() last, so the check sees the finished edit. Importing an archive fills the
// choice lists, of which displayIcons_ and mainPrograms_ are kept to turn a picked index back into
// a name; they must stay the same as what the view was last given. ShowProject goes the other way,
// from the project to the view.
struct FileRowLayout {
  FileDialogOptions Dialog;
  DetailBox Box;
  bool Clearable;
};

// LayoutOf indexes this table with the FileRow value, so the rows must stay in that enum's order:
// Rar, Eula, Logo, ExeIcon.
constexpr std::array<FileRowLayout, 4> kFileRows = {
    FileRowLayout{{u"RAR Compressed File|*.RAR", u".RAR", false}, DetailBox::RarFileName, false},
    FileRowLayout{{u"Rich Text File|*.RTF", u".Rtf", false}, DetailBox::EulaFileName, true},
    FileRowLayout{{u"Bitmaps (*.bmp)|*.bmp", u".BMP", true}, DetailBox::LogoFileName, true},
    FileRowLayout{{u"Icons (*.ico)|*.ico", u".Ico", true}, DetailBox::ExeIcon, true}};

const FileRowLayout& LayoutOf(FileRow row) { return kFileRows[static_cast<size_t>(row)]; }

}  // namespace

// The page's boxes stand in the order of the application details.
const ProjectField& BoundValue(DetailBox box) { return ApplicationFields()[static_cast<size_t>(box)]; }

bool IsTypedInto(DetailBox box) { return !BoundValue(box).NamesAFile; }

const FileDialogOptions& BrowseDialogOf(FileRow row) { return LayoutOf(row).Dialog; }

std::optional<size_t> ScopeChoiceOf(StringView value) {
  const std::optional<InstallScope> scope = ParseInstallScope(value);
  if (!scope) return std::nullopt;
  // The enum's value serves as the list index, so InstallScope must keep the order of
  // kScopeChoices.
  return static_cast<size_t>(*scope);
}

const StringList& LanguageChoices() {
  // After the first entry the order must be that of Languages(), because the two functions below
  // convert between them by position.
  static const StringList choices = {
      u"The user's display language", u"English", u"German", u"French", u"Spanish", u"Japanese",
      u"Chinese (Simplified)",        u"Arabic"};
  return choices;
}

String LanguageValueOf(size_t choice) {
  // Entry 0 is the display language, stored as an empty value, so entry 1 is Languages()[0]. An
  // index past the end also gives the empty value.
  if (choice == 0 || choice > Languages().size()) return {};
  return String(CodeOf(Languages()[choice - 1]));
}

std::optional<size_t> LanguageChoiceOf(StringView value) {
  // An unknown value gives no choice, while a valid one that fixes no language gives entry 0;
  // testing validity first keeps the two apart.
  if (!IsLanguageValue(value)) return std::nullopt;
  const std::optional<Language> fixed = FixedLanguage(value);
  if (!fixed) return size_t{0};
  const auto at = std::find(Languages().begin(), Languages().end(), *fixed);
  return static_cast<size_t>(at - Languages().begin()) + 1;
}

PublishRowStyle StyleOf(size_t row) {
  if (row == UninstallStringRow) return PublishRowStyle::ReadOnly;
  if (row == DisplayIconRow) return PublishRowStyle::PickList;
  return PublishRowStyle::Editable;
}

// Members are initialised in the order the class declares them: archives_ comes before session_,
// which is given its address, and session_ before editors_, which is built on it. Reordering the
// declarations would hand out objects not yet constructed.
BuilderWindow::BuilderWindow(InstallerProject& project, const BuilderWindowParts& parts)
    : parts_(parts),
      archives_(parts.Archives),
      session_(project, parts.Report, &archives_, &parts.Files),
      editors_(session_, parts.Items, parts.Ask) {}

void BuilderWindow::DetailChanged(DetailBox box, const String& text) {
  if (!IsTypedInto(box)) return;
  BoundValue(box).Of(Project()) = text;
  session_.Changed();
}

void BuilderWindow::InstallScopePicked(size_t choice) {
  // An index outside the list, such as one for no selection, leaves the project as it is and does
  // not mark it changed.
  if (choice >= std::size(kScopeChoices)) return;
  Project().Options.InstallScope = kScopeChoices[choice].Value;
  session_.Changed();
}

void BuilderWindow::InstallerLanguagePicked(size_t choice) {
  if (choice >= LanguageChoices().size()) return;
  Project().Options.Language = LanguageValueOf(choice);
  session_.Changed();
}

void BuilderWindow::MainProgramPicked(size_t choice) {
  if (choice >= mainPrograms_.size()) return;
  // Entry 0 of mainPrograms_ is the empty string, so picking it clears the main program.
  Project().Options.MainProgram = mainPrograms_[choice];
  session_.Changed();
}

void BuilderWindow::PublishDetailEdited(size_t row, const String& value) {
  // This turns away the pick list's row as well as the read-only one; its value comes in through
  // DisplayIconPicked.
  if (row >= Project().PublishDetails.size() || StyleOf(row) != PublishRowStyle::Editable) return;
  Project().PublishDetails[row] = value;
  session_.Changed();
}

void BuilderWindow::PublishDetailRestored(size_t row, const String& value) {
  // Only the read-only row is turned away here, because an edit given up on the pick list's row
  // must be put back too.
  if (row >= Project().PublishDetails.size() || StyleOf(row) == PublishRowStyle::ReadOnly) return;
  Project().PublishDetails[row] = value;
  parts_.View.ShowPublishDetail(row, value);
  session_.Changed();
}

void BuilderWindow::DisplayIconPicked(int entry) {
  // The negative test has to come before the cast to size_t, which would turn -1 into a huge
  // index.
  if (entry < 0 || entry >= static_cast<int>(displayIcons_.size())) return;
  Project().PublishDetails[DisplayIconRow] = displayIcons_[static_cast<size_t>(entry)];
  parts_.View.ShowPublishDetail(DisplayIconRow, Project().PublishDetails[DisplayIconRow]);
  session_.Changed();
}

// A cancelled dialog changes nothing; the chosen files are only read when listed or compiled.
void BuilderWindow::Browse(FileRow row) {
  const FileRowLayout& layout = LayoutOf(row);
  const String fileName = parts_.Dialogs.ChooseOpenFile(layout.Dialog);
  if (fileName.empty()) return;
  BoundValue(layout.Box).Of(Project()) = fileName;
  parts_.View.ShowDetail(layout.Box, fileName);
  // The import runs before Changed, so the project already holds the new archive's file list when
  // it is checked again.
  if (row == FileRow::Rar) ImportRarFile(fileName);
  session_.Changed();
}

// The archive has no Clear button: a project always needs one.
void BuilderWindow::Clear(FileRow row) {
  const FileRowLayout& layout = LayoutOf(row);
  if (!layout.Clearable) return;
  BoundValue(layout.Box).Of(Project()) = {};
  parts_.View.ShowDetail(layout.Box, {});
  session_.Changed();
}

void BuilderWindow::PageChanged(int page) { editors_.PageChanged(page); }

void BuilderWindow::ImportRarFile(const String& fileName) {
  // The zi:: is needed, as the member function of the same name hides the free one here.
  const ArchiveImport import = zi::ImportRarFile(fileName, archives_);
  Project().ArchiveFileList = import.ArchiveFileList;
  // The lists are filled even when the archive could not be read, and before the warning, so the
  // window behind the message is already up to date.
  ShowArchive(import);
  if (import.Warning) parts_.Ask.Show(MessageKind::Warning, *import.Warning);
}

void BuilderWindow::ShowArchive(const ArchiveImport& import) {
  parts_.View.ShowArchiveFiles(import.ArchiveFileList, import.TotalFilesText, import.ArchiveSizeText);
  editors_.SetFileChoices(import.Choices);
  displayIcons_ = import.Choices.IconNames;
  parts_.View.ShowDisplayIconChoices(displayIcons_);
  mainPrograms_ = {u""};
  mainPrograms_.insert(mainPrograms_.end(), import.Choices.ProgramNames.begin(), import.Choices.ProgramNames.end());
  parts_.View.ShowMainProgramChoices(mainPrograms_);
  // The list was just replaced, so the project's program is looked up again; a name the new
  // archive lacks shows as no choice but stays in the project.
  parts_.View.ShowMainProgram(MainProgramChoice());
}

std::optional<size_t> BuilderWindow::MainProgramChoice() const {
  const String& program = session_.Project().Options.MainProgram;
  const auto found =
      std::ranges::find_if(mainPrograms_, [&](const String& name) { return SameEntryName(name, program); });
  if (found == mainPrograms_.end()) return std::nullopt;
  return static_cast<size_t>(found - mainPrograms_.begin());
}

void BuilderWindow::ResetProject() {
  for (const ItemList list : kItemLists) editors_.Editor(list).Reset();
  // The project is emptied before ShowArchive, which looks up the main program's entry in it.
  zi::ResetProject(Project());
  ShowArchive({{}, u"Total Files : 0", u"Archive Size : 0 MB", {}, {}});
  editors_.PopulateAll();
  ShowProject();
  // This comes last, so that a new project starts unmodified whatever the steps above did to the
  // flag.
  Project().Modified = false;
}

void BuilderWindow::ShowProject() {
  for (const DetailBox box : kDetailBoxes) parts_.View.ShowDetail(box, ValueOf(Project(), BoundValue(box)));
  parts_.View.ShowInstallScope(ScopeChoiceOf(Project().Options.InstallScope));
  // The lookup uses mainPrograms_ as the last ShowArchive left it, so an archive's choices must be
  // shown before this for its program to be found.
  parts_.View.ShowMainProgram(MainProgramChoice());
  parts_.View.ShowInstallerLanguage(LanguageChoiceOf(Project().Options.Language));
  for (size_t row = 0; row < Project().PublishDetails.size(); ++row) {
    parts_.View.ShowPublishDetail(row, Project().PublishDetails[row]);
  }
  ShowTitle();
}

void BuilderWindow::ShowTitle() { parts_.View.ShowTitle(BuilderWindowTitle(Project())); }

void BuilderWindow::ShowPage(int page) {
  // The editors learn the page through SetActivePage and not PageChanged, which is for the
  // author's own switch of tabs.
  editors_.SetActivePage(page);
  parts_.View.ShowPage(page);
}

}  // namespace zi
