// BuilderFakes.h — recording views and scripted prompts for the builder window's core.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "ItemEditors.h"
#include "ProjectSession.h"
#include "Prompts.h"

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
  std::map<Key, String> texts;
  std::map<Key, std::optional<int>> selections;
  std::map<Key, StringList> choices;

  String Text(ItemList list, int input) { return texts[{list, input}]; }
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
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  bool ChooseFolder(const String&, String&) override { return false; }
};

}  // namespace zi::test
