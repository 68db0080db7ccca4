// Primitives_openssl.cpp — the primitives over OpenSSL's libcrypto (EVP, which takes the
// processor's AES and SHA instructions where there are some).
#include <openssl/crypto.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>

#include "unrar/crypto/Primitives.h"

namespace zi::unrar {
namespace {

void Require(int ok, const char* what) {
  if (ok != 1) throw CryptoError(what);
}

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;
using MacContext = std::unique_ptr<EVP_MAC_CTX, Deleter<EVP_MAC_CTX, EVP_MAC_CTX_free>>;
using MacAlgorithm = std::unique_ptr<EVP_MAC, Deleter<EVP_MAC, EVP_MAC_free>>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;

template <class Context>
Context Made(typename Context::pointer p) {
  if (!p) throw CryptoError("libcrypto context");
  return Context(p);
}

}  // namespace

void Wipe(void* data, std::size_t size) { OPENSSL_cleanse(data, size); }

struct Sha1::State {
  DigestContext context = Made<DigestContext>(EVP_MD_CTX_new());
};

Sha1::Sha1() : state_(std::make_unique<State>()) {
  Require(EVP_DigestInit_ex(state_->context.get(), EVP_sha1(), nullptr), "SHA-1 init");
}

Sha1::~Sha1() = default;

void Sha1::Update(const void* data, std::size_t size) {
  Require(EVP_DigestUpdate(state_->context.get(), data, size), "SHA-1 update");
}

Sha1Digest Sha1::DigestSoFar() const {
  const DigestContext copy = Made<DigestContext>(EVP_MD_CTX_new());
  Require(EVP_MD_CTX_copy_ex(copy.get(), state_->context.get()), "SHA-1 copy");
  Sha1Digest digest;
  Require(EVP_DigestFinal_ex(copy.get(), digest.data(), nullptr), "SHA-1 final");
  return digest;
}

Sha256Digest Sha256Of(const void* data, std::size_t size) {
  Sha256Digest digest;
  Require(EVP_Digest(data, size, digest.data(), nullptr, EVP_sha256(), nullptr), "SHA-256");
  return digest;
}

struct HmacSha256::State {
  MacContext context;
};

HmacSha256::HmacSha256(std::span<const std::uint8_t> key) : state_(std::make_unique<State>()) {
  const MacAlgorithm hmac = Made<MacAlgorithm>(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
  state_->context = Made<MacContext>(EVP_MAC_CTX_new(hmac.get()));
  char digestName[] = "SHA256";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                               OSSL_PARAM_construct_end()};
  Require(EVP_MAC_init(state_->context.get(), key.data(), key.size(), params), "HMAC init");
}

HmacSha256::~HmacSha256() = default;

Sha256Digest HmacSha256::Mac(const void* data, std::size_t size) {
  EVP_MAC_CTX* context = state_->context.get();
  // Without a key the context starts over with the one it has.
  Require(EVP_MAC_init(context, nullptr, 0, nullptr), "HMAC restart");
  Require(EVP_MAC_update(context, static_cast<const unsigned char*>(data), size), "HMAC update");
  Sha256Digest mac;
  std::size_t length = 0;
  Require(EVP_MAC_final(context, mac.data(), &length, mac.size()), "HMAC final");
  return mac;
}

struct AesCbcDecryptor::State {
  CipherContext context = Made<CipherContext>(EVP_CIPHER_CTX_new());
};

AesCbcDecryptor::AesCbcDecryptor(std::span<const std::uint8_t> key, const AesBlock& iv)
    : state_(std::make_unique<State>()) {
  const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_cbc() : key.size() == 32 ? EVP_aes_256_cbc() : nullptr;
  if (!cipher) throw CryptoError("AES key size");
  Require(EVP_DecryptInit_ex(state_->context.get(), cipher, nullptr, key.data(), iv.data()), "AES init");
  Require(EVP_CIPHER_CTX_set_padding(state_->context.get(), 0), "AES padding");
}

AesCbcDecryptor::~AesCbcDecryptor() = default;

void AesCbcDecryptor::Decrypt(std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kMaxPiece = (INT_MAX / kAesBlockSize) * kAesBlockSize;
  while (size > 0) {
    const std::size_t piece = std::min(size, kMaxPiece);
    int written = 0;
    Require(EVP_DecryptUpdate(state_->context.get(), data, &written, data, static_cast<int>(piece)), "AES decrypt");
    data += piece;
    size -= piece;
  }
}

}  // namespace zi::unrar
