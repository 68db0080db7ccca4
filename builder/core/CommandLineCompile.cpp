// CommandLineCompile.cpp — the compile without the window: messages go to the console.
#include "builder/core/CommandLineCompile.h"

#include "builder/core/ArchiveFindings.h"
#include "builder/core/ProjectFile.h"
#include "builder/core/ValidationReport.h"
#include "common/core/FileError.h"
#include "common/core/FolderRules.h"

namespace zi {
namespace {

// Message boxes break lines with a lone CR; a console wants line feeds.
String ConsoleText(String text) {
  for (char16_t& c : text) {
    if (c == u'\r') c = u'\n';
  }
  return text;
}

// Answers the compile's questions from the command line and prints its messages.
class ConsolePrompts : public Prompts {
 public:
  ConsolePrompts(const String& folder, ConsoleCompileContext& c) : folder_(folder), c_(c) {}
  void Show(MessageKind kind, const String& text) override {
    (kind == MessageKind::Error ? c_.Err : c_.Out)(ConsoleText(text));
  }
  bool AskYesNo(const String&) override { return false; }
  bool ChooseFolder(const String&, String& folder) override {
    folder = folder_;
    return true;
  }

 private:
  String folder_;
  ConsoleCompileContext& c_;
};

std::optional<InstallerProject> LoadProject(const String& file, ConsoleCompileContext& c) {
  try {
    std::optional<InstallerProject> project = ReadProjectFile(file);
    if (!project) c.Err(u"Unable to read " + file + u". Incorrect File Format");
    return project;
  } catch (const FileError& error) {
    c.Err(error.Message());
    return std::nullopt;
  }
}

// Prints the rows of one kind; true when there was any.
bool PrintFindings(const ProjectReport& report, FindingKind kind, const std::function<void(const String&)>& print) {
  bool any = false;
  for (const Finding& f : report.Findings) {
    if (f.Kind != kind) continue;
    print(f.Description + u" (" + f.Location + u")");
    any = true;
  }
  return any;
}

}  // namespace

std::optional<CommandLineRequest> ParseCompileRequest(const StringList& arguments) {
  if (arguments.size() != 3 || arguments[0].size() != 8) return std::nullopt;
  String verb = arguments[0];
  for (char16_t& ch : verb) {
    if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch + 0x20);
  }
  if (verb != kCompileSwitch && verb != u"-compile") return std::nullopt;
  return CommandLineRequest{arguments[1], arguments[2]};
}

int RunCommandLineCompile(const CommandLineRequest& request, ConsoleCompileContext& c) {
  const std::optional<InstallerProject> project = LoadProject(request.ProjectFile, c);
  if (!project) return 1;
  ProjectReport report = CheckProject(*project);
  if (const String& archive = project->Application.RarFileName; !archive.empty()) {
    for (const Finding& f : ArchiveFindings(c.Archives.ListArchive(archive))) AddFinding(report, f);
  }
  if (PrintFindings(report, FindingKind::Error, c.Err)) return 1;
  PrintFindings(report, FindingKind::Warning, c.Out);

  ForceFolder(request.OutputFolder, c.Files);
  if (!c.Files.FolderExists(request.OutputFolder)) {
    c.Err(u"The output folder \"" + request.OutputFolder + u"\" does not exist and cannot be created.");
    return 1;
  }
  ConsolePrompts prompts(request.OutputFolder, c);
  CompileContext compile{c.ExeFolder, c.Files, c.Resources, prompts, c.ZipFolder, [](const String&) {}, [](int) {}};
  const CompileResult result = CompileProject(*project, report, compile);
  if (result.Outcome != CompileOutcome::Compiled) return 1;
  c.Out(result.InstallFile);
  return 0;
}

}  // namespace zi
