// RestartManager.h — the applications holding files, found and closed through the system's
// Restart Manager (rstrtmgr.dll, loaded from the system folder only, when first needed).
#pragma once

#include <memory>

#include "common/core/DynamicLibrary.h"
#include "install/core/run/FilesInUse.h"

namespace zi {

class RestartManager : public ApplicationsInUse {
 public:
  RestartManager();
  ~RestartManager() override;
  RestartManager(const RestartManager&) = delete;
  RestartManager& operator=(const RestartManager&) = delete;

  StringList Holding(const StringList& files) override;
  bool Close() override;

 private:
  struct Functions;
  bool Load();
  void EndSession();

  std::unique_ptr<DynamicLibrary> library_;
  std::unique_ptr<Functions> functions_;
  bool loadTried_ = false;
  unsigned long session_ = 0;
  bool sessionOpen_ = false;
};

}  // namespace zi
