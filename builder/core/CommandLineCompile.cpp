// CommandLineCompile.cpp — the compile without the window: arguments, and messages to the console.
#include "builder/core/CommandLineCompile.h"

#include "builder/core/ArchiveFindings.h"
#include "builder/core/ProjectFile.h"
#include "builder/core/SignCommand.h"
#include "builder/core/ValidationReport.h"
#include "common/core/FileError.h"
#include "common/core/FolderRules.h"
#include "common/core/ProjectFields.h"
#include "common/core/TextCompare.h"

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

bool IsOneOf(const String& argument, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names) {
    if (CompareTextNoCase(argument, name) == 0) return true;
  }
  return false;
}

// "<name>=<value>" split at the first "="; none without one or with an empty name.
std::optional<std::pair<String, String>> NameAndValue(const String& text) {
  const size_t equals = text.find(u'=');
  if (equals == String::npos || equals == 0) return std::nullopt;
  return std::pair{text.substr(0, equals), text.substr(equals + 1)};
}

class ArgumentParser {
 public:
  explicit ArgumentParser(CompilerProgram program) : program_(program) {}

  ParsedCommandLine Parse(const StringList& arguments) {
    StringList positional;
    for (size_t i = 0; i < arguments.size(); ++i) {
      const String& a = arguments[i];
      if (IsOneOf(a, {u"--help", u"-h", u"/?", u"-?"})) return {ParsedCommandLine::Kind::Help, {}, {}};
      if (!a.starts_with(u"--")) {
        positional.push_back(a);
        continue;
      }
      if (i + 1 == arguments.size()) return Wrong(u"The option " + a + u" needs a value.");
      if (const std::optional<String> problem = Option(a, arguments[++i])) return Wrong(*problem);
    }
    if (positional.size() != 2) return Wrong(u"Name the project file and the output folder.");
    request_.ProjectFile = positional[0];
    request_.OutputFolder = positional[1];
    return {ParsedCommandLine::Kind::Compile, request_, {}};
  }

 private:
  static ParsedCommandLine Wrong(const String& problem) { return {ParsedCommandLine::Kind::Wrong, {}, problem}; }

  // What is wrong with the option and its value; none when it was taken.
  std::optional<String> Option(const String& option, const String& value) {
    const bool native = program_ == CompilerProgram::Native;
    if (option == u"--set") return Setting(value);
    if (option == u"--sign") {
      request_.SignCommand = value;
      return std::nullopt;
    }
    if (native && option == u"--runtime") {
      request_.RuntimeFolder = value;
      return std::nullopt;
    }
    if (native && option == u"--map") {
      const auto mapping = NameAndValue(value);
      if (!mapping || mapping->second.empty()) return u"--map takes <windows prefix>=<folder>, not \"" + value + u"\".";
      request_.Maps.push_back({mapping->first, mapping->second});
      return std::nullopt;
    }
    return u"Unknown option " + option + u".";
  }

  std::optional<String> Setting(const String& value) {
    const auto setting = NameAndValue(value);
    if (!setting) return u"--set takes <field>=<value>, not \"" + value + u"\".";
    if (!FindProjectField(setting->first)) return u"Unknown field " + setting->first + u".";
    // The install script is one value per line.
    if (setting->second.find_first_of(u"\r\n") != String::npos)
      return u"The value for " + setting->first + u" holds a line break.";
    request_.Settings.push_back({setting->first, setting->second});
    return std::nullopt;
  }

  CompilerProgram program_;
  CommandLineRequest request_;
};

std::optional<InstallerProject> LoadProject(const String& file, ConsoleCompileContext& c) {
  try {
    std::optional<InstallerProject> project = ReadProjectFile(c.LocalPath(file));
    if (!project) c.Err(u"Unable to read " + file + u". Incorrect File Format");
    return project;
  } catch (const FileError& error) {
    c.Err(error.Message());
    return std::nullopt;
  }
}

bool IsRelativeWindowsPath(const String& path) {
  if (path.empty() || path[0] == u'\\' || path[0] == u'/') return false;
  return !(path.size() >= 2 && path[1] == u':');
}

// The project's files named relative to the project file's folder.
void ResolveRelativeFiles(InstallerProject& project, const String& projectFile) {
  const size_t slash = projectFile.find_last_of(u"\\/");
  if (slash == String::npos) return;
  const String folder = projectFile.substr(0, slash + 1);
  for (const ProjectField& field : ProjectFields()) {
    String& file = field.Of(project);
    if (field.NamesAFile && IsRelativeWindowsPath(file)) file = folder + file;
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

std::optional<ParsedCommandLine> ParseBuilderCommandLine(const StringList& arguments) {
  if (arguments.empty()) return std::nullopt;
  if (IsOneOf(arguments[0], {u"/?", u"-?", u"/help", u"--help"}))
    return ParsedCommandLine{ParsedCommandLine::Kind::Help, {}, {}};
  if (!IsOneOf(arguments[0], {kCompileSwitch, u"-compile"})) return std::nullopt;
  return ArgumentParser(CompilerProgram::Builder).Parse(StringList(arguments.begin() + 1, arguments.end()));
}

ParsedCommandLine ParseNativeCommandLine(const StringList& arguments) {
  return ArgumentParser(CompilerProgram::Native).Parse(arguments);
}

StringList CompileUsage(CompilerProgram program) {
  const bool native = program == CompilerProgram::Native;
  StringList lines = {
      native ? u"Usage: zoltas-compile [options] <project.QVProj> <output folder>"
             : u"Usage: Builder.exe /compile [options] <project.QVProj> <output folder>",
      u"Compiles the project into <output folder>\\Install.EXE without the window.", u"Options:",
      u"  --set <field>=<value>  use this value for one compile; the project file is not changed (repeatable)",
      u"  --sign \"<command>\"     sign the bundled runtime, UnRar.dll and Install.EXE; \"%1\" is the file"};
  if (native) {
    lines.push_back(
        u"  --runtime <folder>     the builder installation holding 1032/ (default: the dist/ built beside)");
    lines.push_back(u"  --map <prefix>=<folder> where the project's Windows paths below prefix are (repeatable;");
    lines.push_back(u"                         Z:\\ is /; a relative path is taken from the project file's folder)");
  }
  String fields = u"Fields:";
  for (const ProjectField& field : ProjectFields()) fields += String(u" ") + field.Name;
  lines.push_back(fields);
  lines.push_back(u"Exit codes: 0 compiled; 1 a project or compile error; 2 wrong arguments.");
  return lines;
}

int RunCommandLineCompile(const CommandLineRequest& request, ConsoleCompileContext& c) {
  std::optional<InstallerProject> project = LoadProject(request.ProjectFile, c);
  if (!project) return kExitFailed;
  for (const FieldSetting& s : request.Settings) FindProjectField(s.Field)->Of(*project) = s.Value;
  ResolveRelativeFiles(*project, request.ProjectFile);
  ProjectReport report = CheckProject(*project);
  if (const String& archive = project->Application.RarFileName; !archive.empty()) {
    for (const Finding& f : ArchiveFindings(c.Archives.ListArchive(archive))) AddFinding(report, f);
  }
  if (PrintFindings(report, FindingKind::Error, c.Err)) return kExitFailed;
  PrintFindings(report, FindingKind::Warning, c.Out);

  ForceFolder(request.OutputFolder, c.Files);
  if (!c.Files.FolderExists(request.OutputFolder)) {
    c.Err(u"The output folder \"" + request.OutputFolder + u"\" does not exist and cannot be created.");
    return kExitFailed;
  }
  ConsolePrompts prompts(request.OutputFolder, c);
  const String signCommand = request.SignCommand.value_or(c.ConfiguredSignCommand);
  if (!signCommand.empty() && !c.Commands) {
    c.Err(u"This compiler cannot run a sign command.");
    return kExitFailed;
  }
  std::optional<SignCommand> signer;
  if (!signCommand.empty()) signer.emplace(signCommand, *c.Commands, c.LocalPath);
  CompileContext compile{c.ExeFolder, c.Files, c.Resources, prompts, [](const String&) {}, [](int) {}, nullptr};
  if (signer) compile.Sign = [&signer](const String& file) { return signer->Sign(file); };
  const CompileResult result = CompileProject(*project, report, compile);
  if (result.Outcome != CompileOutcome::Compiled) return kExitFailed;
  c.Out(result.InstallFile);
  return kExitCompiled;
}

}  // namespace zi
