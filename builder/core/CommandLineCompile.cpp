// CommandLineCompile.cpp — the compile without the window: arguments, and messages to the console.
#include "builder/core/CommandLineCompile.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "builder/core/ArchiveFindings.h"
#include "builder/core/FileFindings.h"
#include "builder/core/ProgramFindings.h"
#include "builder/core/ProjectFile.h"
#include "builder/core/RebuildCheck.h"
#include "builder/core/SignCommand.h"
#include "builder/core/ValidationReport.h"
#include "common/core/FileError.h"
#include "common/core/FolderRules.h"
#include "common/core/project/BundleDigest.h"
#include "common/core/TextCompare.h"
#include "common/core/ZipExtract.h"
#include "common/core/project/BundleLayout.h"
#include "common/core/project/ProjectFields.h"

namespace zi {
namespace {

// Message boxes break lines with a lone CR; a console wants line feeds.
String ConsoleText(String text) {
  // Characters are swapped one for one, so a CR LF pair would come out as two line feeds.
  for (char16_t& c : text) {
    if (c == u'\r') c = u'\n';
  }
  return text;
}

// Answers the compile's questions from the command line and prints its messages.
class ConsolePrompts : public Prompts {
 public:
  // The folder is copied but the context is kept by reference, so the context must outlive the
  // prompts.
  ConsolePrompts(const String& folder, ConsoleCompileContext& c) : folder_(folder), c_(c) {}
  void Show(MessageKind kind, const String& text) override {
    (kind == MessageKind::Error ? c_.Err : c_.Out)(ConsoleText(text));
  }
  // Nobody is there to ask, so any yes-or-no question of the compile gets a no.
  bool AskYesNo(const String&) override { return false; }
  // Returning true reports the folder from the command line as if it had been picked in a dialog.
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
  // Later equals signs belong to the value: "a=b=c" gives "a" and "b=c", and "a=" gives an empty
  // value.
  return std::pair{text.substr(0, equals), text.substr(equals + 1)};
}

// Help anywhere among the compile's arguments; Builder.exe's first argument has its own.
constexpr std::initializer_list<const char16_t*> kHelpArguments = {u"--help", u"-h", u"/?", u"-?"};

// Collects the request option by option in request_, which Parse never clears, so an object serves
// for one Parse. Repeatable options append to a list; the others overwrite, so the last one given
// wins.
class ArgumentParser {
 public:
  explicit ArgumentParser(CompilerProgram program) : program_(program) {}

  ParsedCommandLine Parse(const StringList& arguments);

  // What is wrong with the option's value; none when it was taken.
  std::optional<String> Setting(const String& value) {
    const auto setting = NameAndValue(value);
    if (!setting) return u"--set takes <field>=<value>, not \"" + value + u"\".";
    // Deployment values are looked up first, so a name that is in both tables would set the
    // deployment value and leave the project field alone.
    if (const DeploymentValue* deployment = FindDeploymentValue(setting->first)) {
      request_.Deployment.*(deployment->Value) = setting->second;
      return std::nullopt;
    }
    // Refusing unknown names here is what lets RunCommandLineCompile use the result of
    // FindProjectField without a null check.
    if (!FindProjectField(setting->first)) return u"Unknown field " + setting->first + u".";
    // The install script is one value per line.
    if (setting->second.find_first_of(u"\r\n") != String::npos)
      return u"The value for " + setting->first + u" holds a line break.";
    request_.Settings.push_back({setting->first, setting->second});
    return std::nullopt;
  }
  std::optional<String> Sign(const String& value) {
    request_.SignCommand = value;
    return std::nullopt;
  }
  std::optional<String> Winget(const String& value) {
    request_.WingetFolder = value;
    return std::nullopt;
  }
  std::optional<String> Verify(const String& value) {
    // Setting this file also changes the rest of the parse and the run: Parse then accepts no
    // output folder, and the compile turns into a comparison.
    request_.VerifyFile = value;
    return std::nullopt;
  }
  std::optional<String> Runtime(const String& value) {
    request_.RuntimeFolder = value;
    return std::nullopt;
  }
  std::optional<String> Map(const String& value) {
    const auto mapping = NameAndValue(value);
    // Unlike --set, an empty value is refused here, since a prefix has to lead to some folder.
    if (!mapping || mapping->second.empty()) return u"--map takes <windows prefix>=<folder>, not \"" + value + u"\".";
    request_.Maps.push_back({mapping->first, mapping->second});
    return std::nullopt;
  }

 private:
  // The request is left empty, so options taken before the mistake do not reach the caller.
  static ParsedCommandLine Wrong(const String& problem) { return {ParsedCommandLine::Kind::Wrong, {}, problem}; }

  // What is wrong with the option and its value; none when it was taken.
  std::optional<String> Option(const String& option, const String& value);

  CompilerProgram program_;
  CommandLineRequest request_;
};

// One option, each with a value: what the usage says of it and what its value sets.
struct CompileOption {
  StringView Name;
  StringView Value;  // what the usage calls the value
  StringView Usage;  // what it does; a line feed continues it on the next line
  bool NativeOnly;   // only zoltas-compile's
  // The member function that takes the value. With it in the table, parsing and usage come from
  // the same row, and a new option needs one row and one such function.
  std::optional<String> (ArgumentParser::*Take)(const String& value);
};

// In the usage's order.
constexpr CompileOption kOptions[] = {
    {u"--set", u"<field>=<value>", u"use this value for one compile; the project file is not changed (repeatable)",
     false, &ArgumentParser::Setting},
    {u"--sign", u"\"<command>\"", u"sign the bundled runtime, UnRar.dll and Install.EXE; \"%1\" is the file", false,
     &ArgumentParser::Sign},
    {u"--winget", u"<folder>",
     u"also write there the winget manifests of the signed Install.EXE, the Intune\n"
     u"detection rule and the install and uninstall command lines",
     false, &ArgumentParser::Winget},
    {u"--verify", u"<Install.EXE>",
     u"rebuild the project and compare it with this installer, its signature left out;\n"
     u"no output folder: exit 0 when equal, 1 naming where they first differ",
     false, &ArgumentParser::Verify},
    {u"--runtime", u"<folder>", u"the builder installation holding 1032/ (default: the dist/ built beside)", true,
     &ArgumentParser::Runtime},
    {u"--map", u"<prefix>=<folder>",
     u"where the project's Windows paths below prefix are (repeatable;\n"
     u"Z:\\ is /; a relative path is taken from the project file's folder)",
     true, &ArgumentParser::Map},
};

// Where the usage's descriptions start; an option too long for it keeps one space before its description.
constexpr size_t kUsageColumn = 25;

// The option's lines in the usage.
StringList OptionUsage(const CompileOption& o) {
  String line = u"  " + String(o.Name) + u" " + String(o.Value);
  // "  --set <field>=<value>" is 23 characters and is padded to column 25; "  --map
  // <prefix>=<folder>" is already 25, so it grows to 26 to keep one space.
  line.resize(std::max(line.size() + 1, kUsageColumn), u' ');
  StringList lines;
  for (size_t at = 0;;) {
    const size_t end = o.Usage.find(u'\n', at);
    // The exchange hands out the option's name for the first line and leaves blanks of the
    // column's width for the lines that follow. On the last line end is npos, and substr cuts the
    // oversized count to what is left.
    lines.push_back(std::exchange(line, String(kUsageColumn, u' ')) + String(o.Usage.substr(at, end - at)));
    if (end == StringView::npos) return lines;
    at = end + 1;
  }
}

ParsedCommandLine ArgumentParser::Parse(const StringList& arguments) {
  StringList positional;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const String& a = arguments[i];
    // Arguments are read from left to right, so help wins over a mistake only when it comes first.
    // A help word in the place of an option's value is taken as that value.
    if (IsOneOf(a, kHelpArguments)) return {ParsedCommandLine::Kind::Help, {}, {}};
    // Only a double dash marks an option; an argument like "-x" counts as a file or folder name.
    if (!a.starts_with(u"--")) {
      positional.push_back(a);
      continue;
    }
    // The test comes before ++i below, which would otherwise read past the end of the list.
    if (i + 1 == arguments.size()) return Wrong(u"The option " + a + u" needs a value.");
    if (const std::optional<String> problem = Option(a, arguments[++i])) return Wrong(*problem);
  }
  if (request_.VerifyFile) {
    // The rebuild goes into a working folder, so a second name here would have no use and is
    // refused instead of being ignored.
    if (positional.size() != 1) return Wrong(u"With --verify, name the project file alone.");
    request_.ProjectFile = positional[0];
    return {ParsedCommandLine::Kind::Compile, request_, {}};
  }
  if (positional.size() != 2) return Wrong(u"Name the project file and the output folder.");
  request_.ProjectFile = positional[0];
  request_.OutputFolder = positional[1];
  return {ParsedCommandLine::Kind::Compile, request_, {}};
}

std::optional<String> ArgumentParser::Option(const String& option, const String& value) {
  for (const CompileOption& o : kOptions) {
    // Option names are compared exactly, unlike the help words, whose case does not matter. An
    // option only the native compiler has falls through to the unknown message when Builder.exe
    // gets it.
    if (option == o.Name && (!o.NativeOnly || program_ == CompilerProgram::Native)) return (this->*o.Take)(value);
  }
  return u"Unknown option " + option + u".";
}

std::optional<InstallerProject> LoadProject(const String& file, ConsoleCompileContext& c) {
  try {
    // Failure comes in two ways: no project for a wrong format, a FileError for a file that cannot
    // be read. Both are printed here, so the caller only has to return its exit code.
    std::optional<InstallerProject> project = ReadProjectFile(c.LocalPath(file));
    if (!project) c.Err(u"Unable to read " + file + u". Incorrect File Format");
    return project;
  } catch (const FileError& error) {
    c.Err(error.Message());
    return std::nullopt;
  }
}

bool IsRelativeWindowsPath(const String& path) {
  // An empty name does not count as relative; otherwise a field left blank would be turned into
  // the project's folder.
  if (path.empty() || path[0] == u'\\' || path[0] == u'/') return false;
  // A drive letter is enough to count as not relative, so "C:a.rar" is left alone, as is
  // "\\server\a.rar" by the test above.
  return !(path.size() >= 2 && path[1] == u':');
}

// The project's files named relative to the project file's folder.
void ResolveRelativeFiles(InstallerProject& project, const String& projectFile) {
  const size_t slash = projectFile.find_last_of(u"\\/");
  // A project file named without a folder gives nothing to put in front, so its relative names
  // stay as they are.
  if (slash == String::npos) return;
  // The slash is kept, so that "D:\work\app.QVProj" and "files\a.rar" join to
  // "D:\work\files\a.rar".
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
  // No result means that the arguments ask for no command-line work, which differs from a result
  // of the kind Wrong.
  if (arguments.empty()) return std::nullopt;
  if (IsOneOf(arguments[0], {u"/?", u"-?", u"/help", u"--help"}))
    return ParsedCommandLine{ParsedCommandLine::Kind::Help, {}, {}};
  if (!IsOneOf(arguments[0], {kCompileSwitch, u"-compile"})) return std::nullopt;
  // The compile switch itself is dropped, so the parser sees the same shape of arguments as the
  // native program's.
  return ArgumentParser(CompilerProgram::Builder).Parse(StringList(arguments.begin() + 1, arguments.end()));
}

ParsedCommandLine ParseNativeCommandLine(const StringList& arguments) {
  return ArgumentParser(CompilerProgram::Native).Parse(arguments);
}

StringList CompileUsage(CompilerProgram program) {
  const bool native = program == CompilerProgram::Native;
  StringList lines = {native ? u"Usage: zoltas-compile [options] <project.QVProj> <output folder>"
                             : u"Usage: Builder.exe /compile [options] <project.QVProj> <output folder>",
                      u"Compiles the project into <output folder>\\Install.EXE without the window.", u"Options:"};
  for (const CompileOption& o : kOptions) {
    if (o.NativeOnly && !native) continue;
    for (String& line : OptionUsage(o)) lines.push_back(std::move(line));
  }
  String fields = u"Fields:";
  // Field names are read from the same table that --set is checked against, so the usage cannot
  // list a field the parser refuses.
  for (const ProjectField& field : ProjectFields()) fields += String(u" ") + field.Name;
  lines.push_back(fields);
  String deployment = u"Values for --winget (--set):";
  for (const DeploymentValue& value : DeploymentValueNames()) deployment += String(u" ") + value.Name;
  lines.push_back(deployment);
  lines.push_back(
      u"Exit codes: 0 compiled (--verify: equal); 1 a project or compile error (--verify: they differ); 2 wrong "
      u"arguments.");
  return lines;
}

int AnswerCommandLine(const ParsedCommandLine& parsed, CompilerProgram program, const CompileRequest& compile,
                      const ConsoleLine& out, const ConsoleLine& err) {
  switch (parsed.What) {
    case ParsedCommandLine::Kind::Compile:
      return compile(parsed.Request);
    case ParsedCommandLine::Kind::Help:
      // Asked-for help goes to the normal output, while the usage after a mistake goes to the
      // error output. Both end with the same exit code, so a script cannot take help for a
      // finished compile.
      for (const String& line : CompileUsage(program)) out(line);
      return kExitWrongUsage;
    case ParsedCommandLine::Kind::Wrong:
      break;
  }
  err(parsed.Problem);
  for (const String& line : CompileUsage(program)) err(line);
  return kExitWrongUsage;
}

namespace {

// The deployment files for the installer, written into the folder; false, said on the console, when they
// cannot be. An installer of none (only checking the values) writes nothing.
bool WriteDeploymentFiles(const InstallerProject& project, const CommandLineRequest& request,
                          const std::optional<String>& installFile, ConsoleCompileContext& c) {
  try {
    // The digest is taken from the file on disk, so the installer must be complete, signature
    // included, before this is called with its name.
    const Sha256Digest sha = installFile ? Sha256OfFile(c.LocalPath(*installFile)) : Sha256Digest{};
    const DeploymentFiles made = MakeDeploymentFiles(project, request.Deployment, sha);
    if (!made.Problem.empty()) {
      c.Err(made.Problem);
      return false;
    }
    // The check-only call ends here, after the values were tested and before any folder is made.
    if (!installFile) return true;
    // The folder is read without a test, so callers must only come here when --winget was given.
    const String& folder = *request.WingetFolder;
    ForceFolder(folder, c.Files);
    for (const GeneratedFile& file : made.Files) c.Files.WriteFile(folder + u"\\" + file.Name, file.Bytes);
    c.Out(folder);
    return true;
  } catch (const FileError& error) {
    c.Err(error.Message());
    return false;
  }
}

// The compile's files that a signing compile signs, by the end of their names, and their namesakes in the
// bundle.
constexpr std::pair<const char16_t*, const char16_t*> kSignedFiles[] = {
    {u"\\Uninstall.EXE.assembling", kBundledUninstaller}, {u"\\UnRar.dll", kBundledLibrary}};

// The published installer's bundled files, unpacked into the working folder: a file the rebuild signs
// takes its namesake's signature.
class PublishedSignatures {
 public:
  // Unpacking happens in the constructor, so an object that exists has its files ready for Sign.
  // An installer without a bundle throws, which Verify reports as a failure.
  PublishedSignatures(const String& published, ConsoleCompileContext& c) : c_(c) {
    const String local = c.LocalPath(published);
    const std::optional<FileRange> bundle = BundleRangeOf(local);
    if (!bundle) throw FileError(u"The file " + Quoted(published) + u" holds no bundle.");
    ForceFolder(Folder(), c.Files);
    for (const auto& [ending, entry] : kSignedFiles) {
      c.Files.WriteFile(Folder() + u"\\" + entry, ReadZipEntry(local, *bundle, entry, kLargestInstaller));
    }
  }
  // ExeFolder is joined without a separator, so it has to end in one.
  String Folder() const { return c_.ExeFolder + u"Published"; }

  // Stands in for the sign command during a rebuild. The path's ending picks the bundled file
  // whose signature is copied over; a path that matches no ending is left unsigned, and no result
  // means no problem.
  std::optional<String> Sign(const String& file) const {
    for (const auto& [ending, entry] : kSignedFiles) {
      if (file.ends_with(ending)) CopySignature(c_.LocalPath(Folder() + u"\\" + entry), c_.LocalPath(file));
    }
    return std::nullopt;
  }

 private:
  ConsoleCompileContext& c_;
};

// Rebuilds the project in a working folder and compares the result with the published installer.
// The published signatures are unpacked before the compile because its sign step copies from them.
int Verify(const InstallerProject& project, const ProjectReport& report, const CommandLineRequest& request,
           ConsoleCompileContext& c) {
  const String rebuild = c.ExeFolder + u"Rebuild";
  try {
    const PublishedSignatures published(*request.VerifyFile, c);
    ForceFolder(rebuild, c.Files);
    // The rebuild's own "compiled" message would only name the working folder.
    ConsoleCompileContext quiet = c;
    quiet.Out = [](const String&) {};
    ConsolePrompts prompts(rebuild, quiet);
    CompileContext compile{c.ExeFolder,
                           c.Files,
                           c.Resources,
                           prompts,
                           [](const String&) {},
                           [](int) {},
                           [&published](const String& file) { return published.Sign(file); }};
    if (CompileProject(project, report, compile).Outcome != CompileOutcome::Compiled) return kExitFailed;
    // No result means that the two installers match; otherwise it holds the place named in the
    // message.
    const std::optional<String> difference =
        FirstDifference(c.LocalPath(*request.VerifyFile), c.LocalPath(InstallerFileIn(rebuild)));
    if (difference) {
      c.Err(*request.VerifyFile + u" is not what this project and runtime compile to: it differs first in " +
            *difference + u".");
      return kExitFailed;
    }
    c.Out(*request.VerifyFile + u" is what this project and runtime compile to, its signature left out.");
    return kExitCompiled;
  } catch (const FileError& error) {  // a damaged bundle too
    c.Err(error.Message());
  }
  return kExitFailed;
}

}  // namespace

int RunCommandLineCompile(const CommandLineRequest& request, ConsoleCompileContext& c) {
  std::optional<InstallerProject> project = LoadProject(request.ProjectFile, c);
  if (!project) return kExitFailed;
  // The settings change only the project in memory and are applied in the order given, so the last
  // one for a field wins.
  for (const FieldSetting& s : request.Settings) FindProjectField(s.Field)->Of(*project) = s.Value;
  // This follows the settings, so that a relative path given with --set is also taken from the
  // project file's folder.
  ResolveRelativeFiles(*project, request.ProjectFile);
  ProjectReport report = CheckProject(*project);
  if (const String& archive = project->Application.RarFileName; !archive.empty()) {
    // The archive is listed once and the listing serves both checks below.
    const ArchiveListing listing = c.Archives.ListArchive(archive);
    for (const Finding& f : ArchiveFindings(listing)) AddFinding(report, f);
    for (const Finding& f : ProgramFindings(*project, listing)) AddFinding(report, f);
  }
  for (const Finding& f : FileFindings(*project, c.Files)) AddFinding(report, f);
  // All errors are printed before giving up, so the author sees them in one run; warnings are
  // printed only when there were none.
  if (PrintFindings(report, FindingKind::Error, c.Err)) return kExitFailed;
  PrintFindings(report, FindingKind::Warning, c.Out);

  // Verifying leaves here, so the output folder, the sign command and --winget play no part in it.
  if (request.VerifyFile) return Verify(*project, report, request, c);
  // A first pass without an installer, which only checks the values, so a wrong one is reported
  // before the compile and not after it.
  if (request.WingetFolder && !WriteDeploymentFiles(*project, request, std::nullopt, c)) return kExitFailed;
  ForceFolder(request.OutputFolder, c.Files);
  // The attempt to create the folder is judged by whether it now exists, which also covers a
  // folder that was there before.
  if (!c.Files.FolderExists(request.OutputFolder)) {
    c.Err(u"The output folder \"" + request.OutputFolder + u"\" does not exist and cannot be created.");
    return kExitFailed;
  }
  ConsolePrompts prompts(request.OutputFolder, c);
  // An empty --sign still counts as given, so it switches off the configured command for this
  // compile.
  const String signCommand = request.SignCommand.value_or(c.ConfiguredSignCommand);
  // Commands may be null, so this test has to come before the signer below dereferences it.
  if (!signCommand.empty() && !c.Commands) {
    c.Err(u"This compiler cannot run a sign command.");
    return kExitFailed;
  }
  // The signer is declared outside the condition because compile.Sign refers to it and must find
  // it alive while CompileProject runs.
  std::optional<SignCommand> signer;
  if (!signCommand.empty()) signer.emplace(signCommand, *c.Commands, c.LocalPath);
  CompileContext compile{c.ExeFolder, c.Files, c.Resources, prompts, [](const String&) {}, [](int) {}, nullptr};
  if (signer) compile.Sign = [&signer](const String& file) { return signer->Sign(file); };
  const CompileResult result = CompileProject(*project, report, compile);
  if (result.Outcome != CompileOutcome::Compiled) return kExitFailed;
  c.Out(result.InstallFile);
  // The second pass writes the files with the finished installer's digest. When it fails the exit
  // code says so, although Install.EXE has already been written.
  if (request.WingetFolder && !WriteDeploymentFiles(*project, request, result.InstallFile, c)) return kExitFailed;
  return kExitCompiled;
}

}  // namespace zi
