// WindowlessRun.h — what a quiet run uses in place of its window: messages go to the log,
// questions get their safe answer, the progress page and its pacing are skipped.
#pragma once

#include "common/core/Prompts.h"
#include "install/core/run/RunLog.h"
#include "install/core/run/RunServices.h"

namespace zi {

// A message's lines joined into one log line.
inline String OneLine(const String& text) {
  String line;
  for (const char16_t c : text) {
    const bool breaks = c == u'\r' || c == u'\n';
    if (breaks && (line.empty() || line.back() == u' ')) continue;
    line += breaks ? u' ' : c;
  }
  while (!line.empty() && line.back() == u' ') line.pop_back();
  return line;
}

class LoggedPrompts : public Prompts {
 public:
  explicit LoggedPrompts(RunLog& log) : log_(log) {}
  void Show(MessageKind, const String& text) override { log_.Add(OneLine(text)); }
  // No: a question without a window never starts or removes anything.
  bool AskYesNo(const String& text) override {
    log_.Add(u"Answered No: " + OneLine(text));
    return false;
  }
  bool ChooseFolder(const String&, String&) override { return false; }

 private:
  RunLog& log_;
};

class NoView : public RunView {
 public:
  void Status(const String&) override {}
  void Progress(int) override {}
  void Uncancellable() override {}
  void Finished(bool) override {}
};

class NoPacing : public Pacer {
 public:
  void Pause(int) override {}
  void KeepResponsive() override {}
  std::int64_t Now() override { return 0; }
};

}  // namespace zi
