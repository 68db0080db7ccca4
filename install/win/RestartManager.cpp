// RestartManager.cpp — one session per look: the files registered, the applications listed; Close
// shuts the session's applications down without forcing any.
#include "install/win/RestartManager.h"

#include <windows.h>

#include <restartmanager.h>

#include <vector>

#include "common/win/WinText.h"

namespace zi {

struct RestartManager::Functions {
  decltype(&RmStartSession) StartSession = nullptr;
  decltype(&RmRegisterResources) RegisterResources = nullptr;
  decltype(&RmGetList) GetList = nullptr;
  decltype(&RmShutdown) Shutdown = nullptr;
  decltype(&RmEndSession) EndSession = nullptr;
};

namespace {

template <typename F>
F Exported(const DynamicLibrary& library, const char* name) {
  return reinterpret_cast<F>(library.Symbol(name));
}

String SystemFolderFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return FromW(folder) + u"\\" + FromW(name);
}

}  // namespace

RestartManager::RestartManager() = default;

RestartManager::~RestartManager() { EndSession(); }

// A system without the Restart Manager, or one that will not load it, holds nothing as far as
// the run can tell: files still in use then wait for the restart.
bool RestartManager::Load() {
  if (loadTried_) return functions_ != nullptr;
  loadTried_ = true;
  String error;
  const String path = SystemFolderFile(L"rstrtmgr.dll");
  if (path.empty()) return false;
  library_ = LoadDynamicLibrary(path, error);
  if (!library_) return false;
  auto f = std::make_unique<Functions>();
  f->StartSession = Exported<decltype(f->StartSession)>(*library_, "RmStartSession");
  f->RegisterResources = Exported<decltype(f->RegisterResources)>(*library_, "RmRegisterResources");
  f->GetList = Exported<decltype(f->GetList)>(*library_, "RmGetList");
  f->Shutdown = Exported<decltype(f->Shutdown)>(*library_, "RmShutdown");
  f->EndSession = Exported<decltype(f->EndSession)>(*library_, "RmEndSession");
  if (!f->StartSession || !f->RegisterResources || !f->GetList || !f->Shutdown || !f->EndSession) return false;
  functions_ = std::move(f);
  return true;
}

void RestartManager::EndSession() {
  if (sessionOpen_) functions_->EndSession(session_);
  sessionOpen_ = false;
}

StringList RestartManager::Holding(const StringList& files) {
  EndSession();
  if (files.empty() || !Load()) return {};
  WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
  DWORD session = 0;
  if (functions_->StartSession(&session, 0, key) != ERROR_SUCCESS) return {};
  session_ = session;
  sessionOpen_ = true;
  std::vector<LPCWSTR> names;
  names.reserve(files.size());
  for (const String& f : files) names.push_back(W(f));
  if (functions_->RegisterResources(session, static_cast<UINT>(names.size()), names.data(), 0, nullptr, 0, nullptr) !=
      ERROR_SUCCESS) {
    return {};
  }
  // The list may grow between the call that sizes it and the one that fills it.
  std::vector<RM_PROCESS_INFO> found;
  DWORD status = ERROR_MORE_DATA;
  for (int tries = 0; status == ERROR_MORE_DATA && tries < 3; ++tries) {
    UINT needed = 0, count = static_cast<UINT>(found.size());
    DWORD reasons = 0;
    status = functions_->GetList(session, &needed, &count, found.empty() ? nullptr : found.data(), &reasons);
    if (status == ERROR_SUCCESS) found.resize(count);
    if (status == ERROR_MORE_DATA) found.resize(needed);
  }
  if (status != ERROR_SUCCESS) return {};
  StringList applications;
  for (const RM_PROCESS_INFO& p : found) {
    if (p.Process.dwProcessId == GetCurrentProcessId()) continue;
    applications.push_back(FromW(p.strAppName));
  }
  return applications;
}

bool RestartManager::Close() {
  if (!sessionOpen_) return true;
  return functions_->Shutdown(session_, 0, nullptr) == ERROR_SUCCESS;
}

}  // namespace zi
