// FileSignature.cpp — WinVerifyTrust over the installer's own file.
#include "install/win/FileSignature.h"

#include <windows.h>
#include <softpub.h>
#include <wintrust.h>

#include "common/win/WinText.h"

namespace zi {
namespace {

// One verification: its state is released however it ended.
class TrustCheck {
 public:
  explicit TrustCheck(const String& file) : path_(file) {
    info_.cbStruct = sizeof info_;
    info_.pcwszFilePath = W(path_);
    data_.cbStruct = sizeof data_;
    data_.dwUIChoice = WTD_UI_NONE;
    data_.fdwRevocationChecks = WTD_REVOKE_NONE;
    data_.dwUnionChoice = WTD_CHOICE_FILE;
    data_.pFile = &info_;
    data_.dwStateAction = WTD_STATEACTION_VERIFY;
    // Nothing is fetched from the network: the check must not wait on it.
    data_.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL;
  }
  ~TrustCheck() {
    data_.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action_, &data_);
  }
  TrustCheck(const TrustCheck&) = delete;
  TrustCheck& operator=(const TrustCheck&) = delete;

  LONG Run() { return WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action_, &data_); }

 private:
  String path_;
  GUID action_ = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  WINTRUST_FILE_INFO info_ = {};
  WINTRUST_DATA data_ = {};
};

}  // namespace

SignatureVerdict VerifyFileSignature(const String& file) {
  switch (TrustCheck(file).Run()) {
    case TRUST_E_BAD_DIGEST:
      return SignatureVerdict::Altered;
    case TRUST_E_NOSIGNATURE:
      return SignatureVerdict::Unsigned;
    default:
      return SignatureVerdict::Intact;
  }
}

}  // namespace zi
