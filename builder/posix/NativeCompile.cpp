// NativeCompile.cpp — the compile sees Windows paths, as under Wine: its work folder is a temporary
// folder, the runtime's 1032 folder and the project's files are reached through the path map.
#include "builder/posix/NativeCompile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "builder/core/PathMap.h"
#include "builder/core/RarArchiveLister.h"
#include "builder/core/pe/PeExecutableResources.h"
#include "builder/posix/MappedFiles.h"
#include "builder/posix/PosixFileSystem.h"
#include "builder/posix/ShellCommandRunner.h"
#include "common/core/UnRarInterface.h"
#include "common/core/project/BundleLayout.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

void PrintLine(std::FILE* stream, const String& line) {
  const std::string text = ToUtf8(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stream);
}

void Out(const String& line) { PrintLine(stdout, line); }
void Err(const String& line) { PrintLine(stderr, line); }

// The library is linked in; the component calls it through the interface's own types, which
// match the library's field for field. void(*)() is the type that converts to any other.
UnRarFunctions LinkedUnRar() {
  using Any = void (*)();
  UnRarFunctions f;
  f.OpenArchiveEx = reinterpret_cast<decltype(f.OpenArchiveEx)>(reinterpret_cast<Any>(&RAROpenArchiveEx));
  f.CloseArchive = reinterpret_cast<decltype(f.CloseArchive)>(reinterpret_cast<Any>(&RARCloseArchive));
  f.ReadHeaderEx = reinterpret_cast<decltype(f.ReadHeaderEx)>(reinterpret_cast<Any>(&RARReadHeaderEx));
  f.ProcessFileW = reinterpret_cast<decltype(f.ProcessFileW)>(reinterpret_cast<Any>(&RARProcessFileW));
  return f;
}

// A fresh folder for the compile's working files, removed with everything in it at the end.
class WorkFolder {
 public:
  WorkFolder() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "zoltas-compile-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

fs::path Absolute(const String& path) {
  std::error_code error;
  return fs::absolute(fs::path(path), error).lexically_normal();
}

String Native(const fs::path& path) { return path.u16string(); }

String WithoutTrailingSlash(String path) {
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  return path;
}

// A path below the builder's folder, as the native file system names it.
String NativeRelative(String windowsPath) {
  std::replace(windowsPath.begin(), windowsPath.end(), u'\\', u'/');
  return windowsPath;
}

// What the runtime folder lacks; empty when it holds both programs.
String MissingFromRuntime(const fs::path& runtime) {
  for (const char16_t* file : {kBuilderRuntime, kBuilderLibrary}) {
    const String native = NativeRelative(file);
    std::error_code error;
    if (!fs::is_regular_file(runtime / native, error)) {
      return u"The builder installation " + Quoted(Native(runtime)) + u" has no " + native +
             u". Name the folder that holds " + kRuntimeFolder + u"/ with --runtime.";
    }
  }
  return {};
}

int Compile(CommandLineRequest request, const String& defaultRuntime) {
  const fs::path runtime = Absolute(request.RuntimeFolder.value_or(defaultRuntime));
  if (const String missing = MissingFromRuntime(runtime); !missing.empty()) {
    Err(missing);
    return kExitFailed;
  }
  const WorkFolder work;
  if (work.Path().empty()) {
    Err(u"No temporary folder can be made for the compile's working files.");
    return kExitFailed;
  }
  const fs::path project = Absolute(request.ProjectFile);
  const fs::path output = Absolute(request.OutputFolder);
  const String exeFolder = PathMap::ToWindows(Native(work.Path())) + u"\\";
  request.ProjectFile = PathMap::ToWindows(Native(project));
  request.OutputFolder = PathMap::ToWindows(WithoutTrailingSlash(Native(output)));
  // The folders named on the command line are where they are, whatever --map says about Z:\.
  std::vector<PathMapping> mappings;
  for (const PathMapping& m : request.Maps) mappings.push_back({m.WindowsPrefix, Native(Absolute(m.Folder))});
  mappings.push_back({exeFolder, Native(work.Path())});
  mappings.push_back({exeFolder + kRuntimeFolder, Native(runtime / kRuntimeFolder)});
  mappings.push_back({request.OutputFolder, Native(output)});
  if (request.VerifyFile) {
    const fs::path published = Absolute(*request.VerifyFile);
    request.VerifyFile = PathMap::ToWindows(Native(published));
    mappings.push_back({PathMap::ToWindows(Native(published.parent_path())), Native(published.parent_path())});
  }
  if (request.WingetFolder) {
    const fs::path winget = Absolute(*request.WingetFolder);
    request.WingetFolder = PathMap::ToWindows(WithoutTrailingSlash(Native(winget)));
    mappings.push_back({*request.WingetFolder, Native(winget)});
  }
  mappings.push_back({PathMap::ToWindows(Native(project.parent_path())), Native(project.parent_path())});
  const PathMap map(mappings);

  PosixFileSystem nativeFiles;
  MappedFileSystem files(map, nativeFiles);
  PeExecutableResources nativeResources;
  MappedResources resources(map, nativeResources);
  TRAR rar(LinkedUnRar());
  RarArchiveLister nativeArchives(rar);
  MappedArchiveLister archives(map, nativeArchives);
  ShellCommandRunner shell;
  ConsoleCompileContext context{
      exeFolder, files, resources,
      archives,  Out,   Err,
      &shell,    u"",   [&map](const String& path) { return map.ToNative(path).value_or(path); }};
  return RunCommandLineCompile(request, context);
}

}  // namespace

int RunNativeCompiler(const StringList& arguments, const String& defaultRuntime) {
  return AnswerCommandLine(
      ParseNativeCommandLine(arguments), CompilerProgram::Native,
      [&defaultRuntime](const CommandLineRequest& request) { return Compile(request, defaultRuntime); }, Out, Err);
}

}  // namespace zi
