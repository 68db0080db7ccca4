// Sha256_bcrypt.cpp — SHA-256 over Windows' CNG (bcrypt.dll), a system library, so that the
// installer carries no hash code of its own.
#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <climits>

#include "common/core/Sha256.h"

namespace zi {
namespace {

void Require(NTSTATUS status, const char* what) {
  if (!BCRYPT_SUCCESS(status)) throw HashError(what);
}

}  // namespace

// The provider lives as long as the hash: one hash per check, so it is opened once each time.
struct Sha256::State {
  BCRYPT_ALG_HANDLE provider = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  ~State() {
    if (hash) BCryptDestroyHash(hash);
    if (provider) BCryptCloseAlgorithmProvider(provider, 0);
  }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  Require(BCryptOpenAlgorithmProvider(&state_->provider, BCRYPT_SHA256_ALGORITHM, nullptr, 0), "SHA-256 provider");
  // Windows 7 and later keep the hash object themselves when given no buffer.
  Require(BCryptCreateHash(state_->provider, &state_->hash, nullptr, 0, nullptr, 0, 0), "SHA-256 hash");
}

Sha256::~Sha256() = default;

void Sha256::Add(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), ULONG_MAX));
    auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
    Require(BCryptHashData(state_->hash, data, piece, 0), "SHA-256 data");
    bytes.remove_prefix(piece);
  }
}

Sha256Digest Sha256::Finish() {
  Sha256Digest digest{};
  Require(BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0), "SHA-256 finish");
  return digest;
}

}  // namespace zi
