// QuietRun.h — what an install run inside a benchmark uses besides its files and archive: no
// shortcuts or registry work, and a view that keeps only the outcome.
#pragma once

#include <cstdint>
#include <string>

#include "common/core/FileStream.h"
#include "install/core/run/RunServices.h"

namespace zi::bench {

class NoSystem : public SystemIntegration {
  void CreateDesktopIcon(const String&, const String&) override {}
  bool RemoveDesktopIcon(const String&, const String&) override { return true; }
  void CreateProgramGroup(const String&) override {}
  void CreateGroupShortcut(const String&, const String&, const String&) override {}
  bool RemoveGroupShortcut(const String&, const String&, const String&) override { return true; }
  void RegisterAssociation(const String&, const String&, const String&, const String&) override {}
  bool UnregisterAssociation(const String&, const String&, const String&, const String&) override { return true; }
  void RegisterUninstall(const String&) override {}
  bool UnregisterUninstall(const String&) override { return true; }
  bool UnregisterUninstallEntry(const String&, const String&) override { return true; }
};

class QuietView : public RunView {
 public:
  bool succeeded = false;
  void Status(const String&) override {}
  void Progress(int) override {}
  void Uncancellable() override {}
  void Finished(bool success) override { succeeded = success; }
};

inline void WriteBytes(const String& file, const std::string& bytes) {
  FileStream(file, OpenMode::Create).Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

}  // namespace zi::bench
