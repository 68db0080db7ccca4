// BuilderFakes.h — recording views and scripted prompts for the builder window's core.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "builder/core/ArchiveLister.h"
#include "builder/core/BuilderWindow.h"
#include "builder/core/ItemEditors.h"
#include "builder/core/ProjectCommands.h"
#include "builder/core/ProjectSession.h"
#include "common/core/Prompts.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/ProjectFixtures.h"

namespace zi::test {

class RecordingReportView : public ReportView {
 public:
  int shown = 0;
  std::optional<ProjectReport> last;
  void ShowReport(const ProjectReport& report) override {
    ++shown;
    last = report;
  }
};

class RecordingItemView : public ItemEditorView {
 public:
  using Key = std::pair<ItemList, int>;
  std::map<ItemList, std::vector<StringList>> rows;
  std::map<ItemList, String> totals;
  std::map<ItemList, EditorMode> modes;
  // Keyed by list and input number together, since the same input number can occur in several
  // lists.
  std::map<Key, String> texts;
  std::map<Key, std::optional<int>> selections;
  std::map<Key, StringList> choices;

  // These getters use operator[], so an input that was never shown reads as empty and gains an
  // entry in the map.
  String Text(ItemList list, int input) { return texts[{list, input}]; }
  // No value means either that the input was never shown or that it was shown with nothing
  // selected.
  std::optional<int> Selection(ItemList list, int input) { return selections[{list, input}]; }
  StringList Choices(ItemList list, int input) { return choices[{list, input}]; }

  void ShowRows(ItemList list, const std::vector<StringList>& r) override { rows[list] = r; }
  void ShowTotal(ItemList list, const String& text) override { totals[list] = text; }
  void ShowMode(ItemList list, EditorMode mode) override { modes[list] = mode; }
  void ShowInputText(ItemList list, int input, const String& text) override { texts[{list, input}] = text; }
  void ShowSelection(ItemList list, int input, std::optional<int> entry) override { selections[{list, input}] = entry; }
  void ShowChoices(ItemList list, int input, const StringList& c) override { choices[{list, input}] = c; }
};

// Answers questions from a script and records every message and question.
class ScriptedPrompts : public Prompts {
 public:
  std::vector<bool> answers;
  StringList asked;
  std::vector<std::pair<MessageKind, String>> shown;

  void Show(MessageKind kind, const String& text) override { shown.emplace_back(kind, text); }
  bool AskYesNo(const String& text) override {
    asked.push_back(text);
    // Once the script runs out, every question is answered No. With answers {true}, the first
    // question gets Yes and the second No, and both stand in asked.
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  // Reads as a cancel: the caller's folder is left unchanged and the call is not recorded.
  bool ChooseFolder(const String&, String&) override { return false; }
};

class RecordingWindowView : public BuilderWindowView {
 public:
  String title;
  std::map<DetailBox, String> details;
  std::map<size_t, String> publish;
  StringList displayIcons, files;
  String totalFiles, archiveSize;
  // Empty until a page is shown, which keeps "no page yet" apart from page 0.
  std::optional<int> page;
  // Unlike page, these can also be empty because the window showed no choice.
  std::optional<size_t> scope, mainProgram, language;
  StringList mainPrograms;

  void ShowTitle(const String& t) override { title = t; }
  void ShowDetail(DetailBox box, const String& text) override { details[box] = text; }
  void ShowInstallScope(std::optional<size_t> choice) override { scope = choice; }
  void ShowInstallerLanguage(std::optional<size_t> choice) override { language = choice; }
  void ShowMainProgramChoices(const StringList& choices) override { mainPrograms = choices; }
  void ShowMainProgram(std::optional<size_t> choice) override { mainProgram = choice; }
  void ShowPublishDetail(size_t row, const String& value) override { publish[row] = value; }
  void ShowDisplayIconChoices(const StringList& choices) override { displayIcons = choices; }
  void ShowArchiveFiles(const StringList& rows, const String& total, const String& size) override {
    files = rows;
    totalFiles = total;
    archiveSize = size;
  }
  void ShowPage(int p) override { page = p; }
};

// Answers each dialog with the next scripted name; an empty name is a cancel.
class ScriptedDialogs : public FileDialogs {
 public:
  StringList answers;
  std::vector<std::pair<bool, FileDialogOptions>> shown;  // true for a save dialog

  String ChooseOpenFile(const FileDialogOptions& options) override { return Next(false, options); }
  String ChooseSaveFile(const FileDialogOptions& options) override { return Next(true, options); }

 private:
  // The request is recorded before the script is consulted, so a cancelled dialog still counts as
  // shown. A script that has run out answers as a cancel too.
  String Next(bool save, const FileDialogOptions& options) {
    shown.emplace_back(save, options);
    if (answers.empty()) return {};
    String answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

class ScriptedLister : public ArchiveLister {
 public:
  // Returned for every archive name; asked tells which names were requested.
  ArchiveListing listing;
  StringList asked;
  ArchiveListing ListArchive(const String& fileName) override {
    asked.push_back(fileName);
    return listing;
  }
};

// The builder window's core over recording views, as the window would hold it.
struct BuilderHarness {
  // Members are built in the order declared, so the project, views and fakes must stay above
  // window, and window above commands, which take them in their initializers.
  InstallerProject project;
  RecordingWindowView view;
  RecordingReportView reportView;
  RecordingItemView itemView;
  ScriptedPrompts prompts;
  ScriptedDialogs dialogs;
  ScriptedLister lister;
  MemoryFileSystem files;
  BuilderWindow window{project, {view, reportView, itemView, prompts, dialogs, lister, files}};
  ProjectCommands commands{window, prompts, dialogs, files};

  // Call only after a report was shown, with an index within its findings: neither is checked
  // here.
  const Finding& Row(int index) const { return reportView.last->Findings[static_cast<size_t>(index)]; }
  // The licence, logo and icon that FilledProject names, as files of their kinds.
  void PlaceNamedFiles() {
    // The names come from a new FilledProject, not from the harness's own project, which this
    // neither reads nor changes.
    const ApplicationDetails named = FilledProject().Application;
    files.files[named.EulaFileName] = "{\\rtf1 Licence}";
    files.files[named.LogoFileName] = SmallBitmap();
    files.files[named.ExeIconFileName] = SmallIcon();
  }
};

}  // namespace zi::test
