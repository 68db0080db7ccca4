// CompileProject.cpp — the compile's steps, each checked, with the working files cleaned up.
#include "builder/core/CompileProject.h"

#include "builder/core/CompileMessages.h"
#include "builder/core/InstallScriptWriter.h"
#include "builder/core/VersionStamp.h"
#include "common/core/FileError.h"
#include "common/core/FolderRules.h"
#include "common/core/project/BundleLayout.h"

namespace zi {
namespace {

// The folder below the builder's where the bundle's files are assembled.
constexpr char16_t kAssemble[] = u"Assemble";
// The uninstaller: the runtime with a bundle of the script and the logo only, made outside
// Assemble so that its bundle holds nothing else; it goes into the installer's bundle.
constexpr char16_t kUninstallerCopy[] = u"Uninstall.EXE.assembling";

// Room for the script, the ZIP records of every entry and the resource section's growth.
constexpr std::uint64_t kBundleOverhead = 1u << 20;

// A failed step: the reason the author reads.
struct StepFailure {
  String Reason;
};

class Compiler {
 public:
  Compiler(const InstallerProject& project, const ProjectReport& report, CompileContext& context)
      : p_(project), report_(report), c_(context) {}

  CompileResult Run() {
    if (report_.Errors > 0) return Stop(CompileOutcome::Refused, kCompileErrorsOutstanding);
    if (report_.Notice > 0) c_.Ask.Show(MessageKind::Warning, kCompileWarnings);
    try {
      CheckInstallerSize();
      return Assemble();
    } catch (const StepFailure& failure) {
      RemoveWorkingFiles();
      return Stop(CompileOutcome::Failed, CompileFailed(failure.Reason));
    }
  }

 private:
  String At(const char16_t* relative) const { return c_.ExeFolder + relative; }
  String Assembled(const char16_t* entry) const { return At(kAssemble) + u"\\" + entry; }
  // The runtime's copy: stamped, given its own small bundle and signed, it is the bundled uninstaller.
  String RuntimeCopy() const { return Assembled(kBundledUninstaller); }
  const ApplicationDetails& Details() const { return p_.Application; }

  CompileResult Stop(CompileOutcome outcome, const String& message) {
    c_.Ask.Show(MessageKind::Error, message);
    return {outcome, {}, message};
  }

  CompileResult Assemble() {
    // Read while the uninstaller is made, the archive is only copied into the installer.
    if (c_.Files.FileExists(Details().RarFileName)) c_.Resources.ExpectBundled(Details().RarFileName);
    const String assemble = At(kAssemble);
    ForceFolder(assemble, c_.Files);
    if (!c_.Files.FolderExists(assemble))
      throw StepFailure{u"The work folder " + Quoted(assemble) + u" cannot be created."};
    RemoveWorkingFiles();
    Copy(At(kBuilderRuntime), RuntimeCopy());
    WriteScript();

    String folder;
    if (!c_.Ask.ChooseFolder(kSelectOutputFolder, folder)) return {CompileOutcome::Cancelled, {}, {}};
    c_.Wait(10);
    LinkIfPresent(Details().LogoFileName, Assembled(kBundledLogo));
    MakeUninstaller();
    Copy(At(kBuilderLibrary), Assembled(kBundledLibrary));
    Sign(Assembled(kBundledLibrary));
    LinkIfPresent(Details().RarFileName, Assembled(kBundledArchive));
    LinkIfPresent(Details().EulaFileName, Assembled(kBundledLicence));
    const String installFile = InstallerFileIn(folder);
    WriteInstaller(installFile);
    Publish(installFile);
    c_.Ask.Show(MessageKind::Information, kCompiledAt + folder);
    c_.OpenFolder(folder);
    RemoveWorkingFiles();
    return {CompileOutcome::Compiled, installFile, {}};
  }

  void CheckInstallerSize() const {
    std::uint64_t total = kBundleOverhead;
    // The runtime goes in twice: as the executable and as the uninstaller inside the bundle.
    const std::optional<std::uint64_t> runtime = c_.Files.FileSize(At(kBuilderRuntime));
    total += 2 * runtime.value_or(0);
    if (!Details().LogoFileName.empty()) total += c_.Files.FileSize(Details().LogoFileName).value_or(0);
    for (const String& file : {At(kBuilderLibrary), Details().RarFileName, Details().EulaFileName,
                               Details().LogoFileName, Details().ExeIconFileName}) {
      if (!file.empty()) total += c_.Files.FileSize(file).value_or(0);
    }
    if (total > kLargestInstaller) {
      throw StepFailure{
          u"The installer would be larger than the 2 GB that Windows can run as a program. Make the "
          u"RAR archive smaller."};
    }
  }

  void Copy(const String& from, const String& to) {
    if (!c_.Files.FileExists(from)) throw StepFailure{u"The file " + Quoted(from) + u" is missing."};
    if (!c_.Files.CopyFileOver(from, to)) {
      throw StepFailure{u"The file " + Quoted(from) + u" cannot be copied to " + Quoted(to) + u"."};
    }
  }

  // For the compile's own working files, which are removed afterwards anyway: a rename, not a copy.
  void Move(const String& from, const String& to) {
    if (!c_.Files.MoveFileOver(from, to)) {
      throw StepFailure{u"The file " + Quoted(from) + u" cannot be moved to " + Quoted(to) + u"."};
    }
  }

  // The author's files are only read into the bundle, so a link stands in for the copy.
  void LinkIfPresent(const String& from, const String& to) {
    if (!c_.Files.FileExists(from)) return;
    if (!c_.Files.LinkOrCopyFile(from, to)) {
      throw StepFailure{u"The file " + Quoted(from) + u" cannot be copied to " + Quoted(to) + u"."};
    }
  }

  void WriteScript() {
    try {
      c_.Files.WriteFile(Assembled(kBundledScript), InstallScriptText(p_));
    } catch (const FileError& error) {
      throw StepFailure{error.Message()};
    }
  }

  // While Assemble holds only the script and the logo, they become the uninstaller's bundle;
  // stamped, bundled and signed, the uninstaller takes the runtime copy's place, to be packed
  // with everything else. The installer is the same image with its bundle replaced.
  void MakeUninstaller() {
    Move(RuntimeCopy(), At(kUninstallerCopy));
    StampIdentity(At(kUninstallerCopy));
    StoreBundle(At(kUninstallerCopy), At(kUninstallerCopy),
                u"The uninstaller's bundle cannot be stored in " + Quoted(At(kUninstallerCopy)) + u".");
    Sign(At(kUninstallerCopy));
    Move(At(kUninstallerCopy), RuntimeCopy());
  }

  // The bundle goes straight into the image as it is written: no archive of it is kept on disk.
  void StoreBundle(const String& exe, const String& output, const String& failure) {
    bool stored = false;
    try {
      stored = c_.Resources.AddSupportBundle(exe, At(kAssemble) + u"\\", kBundleResourceName, output);
    } catch (const FileError& error) {
      throw StepFailure{failure + u" " + error.Message()};
    }
    if (!stored) throw StepFailure{failure};
  }

  // The version and the icon, while the runtime copy is small: each update writes the whole image,
  // and the resources that result are the same in any order.
  void StampIdentity(const String& exe) {
    if (!c_.Resources.StampVersion(exe, InstallerVersionStamp(p_))) {
      throw StepFailure{u"The version information cannot be stored in " + Quoted(exe) + u"."};
    }
    const String& icon = Details().ExeIconFileName;
    if (!icon.empty() && c_.Files.FileExists(icon) && !c_.Resources.ReplaceExeIcon(icon, exe)) {
      throw StepFailure{u"The icon " + Quoted(icon) + u" cannot be read as an icon file or stored in " + Quoted(exe) +
                        u"."};
    }
  }

  // The uninstaller's image carries the identity already; its small bundle gives way to the full
  // one. The installer is written beside its final name and signed there, so a failed write or a
  // failed signature never leaves a half-written or unsigned Install.EXE.
  void WriteInstaller(const String& installFile) {
    const String partial = installFile + u".partial";
    StoreBundle(RuntimeCopy(), partial,
                u"The support bundle cannot be stored in a copy of " + Quoted(RuntimeCopy()) + u" written to " +
                    Quoted(partial) + u".");
    c_.Wait(250);
  }

  void Publish(const String& installFile) {
    const String partial = installFile + u".partial";
    try {
      Sign(partial);
    } catch (const StepFailure&) {
      c_.Files.RemoveFile(partial);
      throw;
    }
    if (!c_.Files.MoveFileOver(partial, installFile)) {
      c_.Files.RemoveFile(partial);
      throw StepFailure{u"The installer cannot be written to " + Quoted(installFile) + u"."};
    }
  }

  void Sign(const String& file) {
    if (!c_.Sign) return;
    if (std::optional<String> failure = c_.Sign(file)) throw StepFailure{std::move(*failure)};
  }

  void RemoveWorkingFiles() {
    for (const char16_t* entry : kBundledFiles) c_.Files.RemoveFile(Assembled(entry));
    c_.Files.RemoveFile(At(kUninstallerCopy));
  }

  const InstallerProject& p_;
  const ProjectReport& report_;
  CompileContext& c_;
};

}  // namespace

bool IsDriveRoot(const String& folder) { return CollapseBackslashes(folder).size() == 3; }

String InstallerFileIn(const String& folder) {
  return IsDriveRoot(folder) ? folder + u"Install.EXE" : folder + u"\\Install.EXE";
}

CompileResult CompileProject(const InstallerProject& project, const ProjectReport& report, CompileContext& context) {
  return Compiler(project, report, context).Run();
}

}  // namespace zi
