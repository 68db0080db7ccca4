// RunBench.h — the install and uninstall run over fakes: an archive, the system, the pacer and the view.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "install/core/run/RunSetup.h"
#include "tests/support/MemoryFileSystem.h"

namespace zi {

class RecordingView : public RunView {
 public:
  StringList statuses;
  std::vector<int> progress;
  int uncancellable = 0;  // the calls that said so
  std::optional<bool> finished;
  void Status(const String& text) override { statuses.push_back(text); }
  void Progress(int value) override { progress.push_back(value); }
  void Uncancellable() override { ++uncancellable; }
  void Finished(bool success) override { finished = success; }
};

// A clock that moves only by the pauses and by tick per reading.
class CountingPacer : public Pacer {
 public:
  int passes = 0;
  int responsive = 0;  // KeepResponsive calls
  std::int64_t clock = 0, tick = 0;
  std::map<int, int> calls;
  std::function<void(int)> onPause;
  std::function<void()> onResponsive;  // the window's messages, handled during the extraction
  void Pause(int ms) override {
    passes += PausePasses(ms);
    clock += PausePasses(ms);
    ++calls[ms];
    if (onPause) onPause(ms);
  }
  void KeepResponsive() override {
    ++responsive;
    if (onResponsive) onResponsive();
  }
  std::int64_t Now() override { return clock += tick; }
};

class FakeArchive : public RunArchive {
 public:
  test::MemoryFileSystem& files;
  std::vector<std::pair<String, std::string>> entries = {{u"App.exe", "MZ app"},
                                                         {u"Docs\\ReadMe.txt", "read me"},
                                                         {u"Docs\\Deep\\Notes.txt", "notes"},
                                                         {u"app.ico", "ICO"}};
  std::optional<String> extractError;
  bool listable = true;
  bool extracted = false;
  std::vector<ListedEntry> extraListing;
  explicit FakeArchive(test::MemoryFileSystem& f) : files(f) {}

  std::optional<String> Extract(const String& destination, const std::map<String, String>& elsewhere,
                                const std::function<bool(const ExtractProgress&)>& onProgress) override {
    extracted = true;
    std::uint64_t total = 0, done = 0;
    for (const auto& e : entries) total += e.second.size();
    for (const auto& [name, bytes] : entries) {
      for (size_t at = name.find(u'\\'); at != String::npos; at = name.find(u'\\', at + 1)) {
        files.folders.insert(destination + u"\\" + name.substr(0, at));
      }
      const auto redirected = elsewhere.find(name);
      const String path = redirected == elsewhere.end() ? destination + u"\\" + name : redirected->second;
      if (files.locked.contains(path)) return u"The file " + path + u" is in use.";
      files.files[path] = bytes;
      files.modified[path] = files.clock++;
      done += bytes.size();
      if (!onProgress({name, total, done})) return u"The extraction was stopped.";
    }
    return extractError;
  }
  bool List(const std::function<void(const ListedEntry&)>& onEntry) override {
    if (!listable) return false;
    std::set<String> folders;  // each folder of an entry, listed once after the files
    for (const auto& e : entries) {
      onEntry({e.first, false});
      for (size_t at = e.first.find(u'\\'); at != String::npos; at = e.first.find(u'\\', at + 1)) {
        folders.insert(e.first.substr(0, at));
      }
    }
    for (const String& f : folders) onEntry({f, true});
    for (const auto& e : extraListing) onEntry(e);
    return true;
  }
};

class RecordingSystem : public SystemIntegration {
 public:
  StringList calls;
  String failOn;  // a call name that raises SystemError
  String keptOn;  // a removal call name that finds its item belongs to another now
  void Note(const String& call) {
    if (!failOn.empty() && call.starts_with(failOn)) throw SystemError(u"The system refused " + call);
    calls.push_back(call);
  }
  void CreateDesktopIcon(const String& target, const String& title) override {
    Note(u"icon " + title + u" -> " + target);
  }
  bool RemoveDesktopIcon(const String& target, const String& title) override {
    return Removal(u"unicon " + title + u" -> " + target);
  }
  void CreateProgramGroup(const String& group) override { Note(u"group " + group); }
  void CreateGroupShortcut(const String& group, const String& target, const String& title) override {
    Note(u"shortcut " + group + u"/" + title + u" -> " + target);
  }
  bool RemoveGroupShortcut(const String& group, const String& target, const String& title) override {
    return Removal(u"unshortcut " + group + u"/" + title + u" -> " + target);
  }
  void RegisterAssociation(const String& ext, const String& desc, const String& exe, const String& icon) override {
    Note(u"assoc " + ext + u" " + desc + u" " + exe + u" " + icon);
  }
  bool UnregisterAssociation(const String& ext, const String& desc, const String& exe, const String& icon) override {
    return Removal(u"unassoc " + ext + u" " + desc + u" " + exe + u" " + icon);
  }
  void RegisterUninstall(const String& path) override { Note(u"register " + path); }
  bool UnregisterUninstall(const String&) override { return Removal(u"unregister"); }
  bool UnregisterUninstallEntry(const String& keyName, const String&) override {
    return Removal(u"unregister " + keyName);
  }
  bool Removal(const String& call) {
    Note(call);
    return keptOn.empty() || !call.starts_with(keptOn);
  }
};

struct RunBench {
  test::MemoryFileSystem files;
  FakeArchive archive{files};
  RecordingSystem system;
  CountingPacer pacer;
  RecordingView view;
  InstallerRecords records;
  RunFlags flags;
  String location = u"C:\\Program Files\\\\Paint";
  String logFile;          // none unless a test asks for one
  String temporaryFolder;  // none: the running uninstaller stays where it is
  // The relocated installer's folder, where its bundle was unpacked.
  static constexpr char16_t kWork[] = u"C:\\Windows\\Zolta Installer Run 1\\";

  RunBench() {
    files.folders = {u"C:", u"C:\\Windows", u"C:\\Windows\\Zolta Installer Run 1", u"C:\\Program Files"};
    files.files[String(kWork) + u"Install.EXE"] = "MZ installer";
    records.Application.ApplicationName = u"Paint";
    records.Application.PathName = u"Paint";
    records.Application.UninstallKey = u"Paint.key";
    records.PublishDetails[KeyNameRow] = u"ZoltaPaint";
    records.ErrorMessage = u"No Errors Were Found";
  }

  // A machine-wide run: records in the Windows folder, install folders below Program Files.
  RunContext Context() {
    return {records,
            flags,
            u"C:\\Windows\\",
            kWork,
            {u"C:\\Windows\\", u"C:\\Program Files\\"},
            String(kWork) + u"Install.EXE",
            location,
            files,
            archive,
            system,
            pacer,
            view,
            logFile,
            nullptr,
            {},
            temporaryFolder};
  }

  void Go(bool install) {
    RunContext context = Context();
    RunSetup(install, context);
  }

  bool Has(const String& file) const { return files.files.contains(file); }
};

}  // namespace zi
