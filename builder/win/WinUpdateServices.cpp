// WinUpdateServices.cpp — GetPrivateProfileStringW, URLDownloadToCacheFileW and ShellExecuteW.
#include "builder/win/WinUpdateServices.h"

#include <windows.h>
#include <shellapi.h>
#include <urlmon.h>

#include "builder/win/HttpStatusWatch.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

// Serves the update check with three independent helpers: reading the host from Builder.ini,
// downloading a file and opening a target through the shell. Failures come back as an empty string
// or false.
constexpr DWORD kBindGetNewestVersion = 0x10;

}  // namespace

String ReadUpdateHost(const String& exeFolder) {
  wchar_t host[512] = {};
  const String ini = exeFolder + u"Builder.ini";
  GetPrivateProfileStringW(L"Update", L"Host", L"", host, 512, W(ini));
  return FromW(host);
}

bool DownloadToFile(const String& url, const String& file) {
  wchar_t cached[MAX_PATH] = {};
  HttpStatusWatch watch;
  const HRESULT result = URLDownloadToCacheFileW(nullptr, W(url), cached, MAX_PATH, kBindGetNewestVersion,
                                                 static_cast<IBindStatusCallback*>(&watch));
  // Both tests must pass: the download call itself, and a 2xx status recorded by the watch.
  if (result != S_OK || !watch.Succeeded()) return false;
  return CopyFileW(cached, W(file), FALSE) != 0;
}

bool ShellOpen(const String& target) {
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", W(target), L"", L"", SW_SHOWNORMAL));
  // ShellExecuteW returns a value above 32 on success; the handle type is only historical, hence
  // the cast to an integer.
  return result > 32;
}

}  // namespace zi
