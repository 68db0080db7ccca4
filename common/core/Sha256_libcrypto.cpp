// Sha256_libcrypto.cpp — SHA-256 over OpenSSL's libcrypto (EVP, which takes the processor's SHA
// instructions where there are some).
#include <openssl/evp.h>

#include "common/core/Sha256.h"

namespace zi {
namespace {

// Streams bytes into one OpenSSL digest context: the constructor creates and initialises it, Add
// feeds it, Finish takes the digest out, and a failed step throws HashError.
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// EVP calls return 1 for success, so anything else becomes the exception.
void Require(int ok, const char* what) {
  if (ok != 1) throw HashError(what);
}

}  // namespace

struct Sha256::State {
  std::unique_ptr<EVP_MD_CTX, ContextFree> context{EVP_MD_CTX_new()};
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  if (!state_->context) throw HashError("SHA-256 context");
  Require(EVP_DigestInit_ex(state_->context.get(), EVP_sha256(), nullptr), "SHA-256 init");
}

// Defaulted here, where State is complete; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
Sha256::~Sha256() = default;

void Sha256::Add(std::string_view bytes) {
  Require(EVP_DigestUpdate(state_->context.get(), bytes.data(), bytes.size()), "SHA-256 update");
}

Sha256Digest Sha256::Finish() {
  Sha256Digest digest{};
  Require(EVP_DigestFinal_ex(state_->context.get(), digest.data(), nullptr), "SHA-256 final");
  return digest;
}

}  // namespace zi
