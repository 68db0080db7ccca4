// Primitives_cng.cpp — the primitives over Windows' CNG (bcrypt.dll), which uses the
// processor's AES instructions where there are some.
#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <climits>
#include <cwchar>

#include "Primitives.h"

namespace zi::unrar {
namespace {

void Require(NTSTATUS status, const char* what) {
  if (!BCRYPT_SUCCESS(status)) throw CryptoError(what);
}

ULONG Size32(std::size_t size) { return static_cast<ULONG>(size); }
PUCHAR Bytes(const void* data) { return static_cast<PUCHAR>(const_cast<void*>(data)); }

class Provider {
 public:
  Provider(LPCWSTR algorithm, ULONG flags, const wchar_t* chainingMode = nullptr) {
    Require(BCryptOpenAlgorithmProvider(&handle_, algorithm, nullptr, flags), "CNG provider");
    if (chainingMode) {
      const auto size = static_cast<ULONG>((wcslen(chainingMode) + 1) * sizeof(wchar_t));
      Require(BCryptSetProperty(handle_, BCRYPT_CHAINING_MODE, Bytes(chainingMode), size, 0), "CNG chaining mode");
    }
  }
  ~Provider() { BCryptCloseAlgorithmProvider(handle_, 0); }
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;
  BCRYPT_ALG_HANDLE Get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// Opening a provider is slow; each is opened once, on first use, for the life of the library.
const Provider& Sha1Provider() {
  static const Provider provider(BCRYPT_SHA1_ALGORITHM, 0);
  return provider;
}

const Provider& Sha256Provider() {
  static const Provider provider(BCRYPT_SHA256_ALGORITHM, 0);
  return provider;
}

const Provider& HmacSha256Provider() {
  static const Provider provider(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  return provider;
}

const Provider& AesCbcProvider() {
  static const Provider provider(BCRYPT_AES_ALGORITHM, 0, BCRYPT_CHAIN_MODE_CBC);
  return provider;
}

class Hash {
 public:
  explicit Hash(BCRYPT_HASH_HANDLE handle) : handle_(handle) {}
  Hash(BCRYPT_ALG_HANDLE algorithm, std::span<const std::uint8_t> key) {
    Require(BCryptCreateHash(algorithm, &handle_, nullptr, 0, Bytes(key.data()), Size32(key.size()), 0), "CNG hash");
  }
  ~Hash() { BCryptDestroyHash(handle_); }
  Hash(const Hash&) = delete;
  Hash& operator=(const Hash&) = delete;

  Hash Duplicate() const {
    BCRYPT_HASH_HANDLE copy = nullptr;
    Require(BCryptDuplicateHash(handle_, &copy, nullptr, 0, 0), "CNG hash copy");
    return Hash(copy);
  }
  void Update(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
      const std::size_t piece = std::min<std::size_t>(size, ULONG_MAX);
      Require(BCryptHashData(handle_, Bytes(bytes), Size32(piece), 0), "CNG hash data");
      bytes += piece;
      size -= piece;
    }
  }
  template <std::size_t N>
  std::array<std::uint8_t, N> Finish() {
    std::array<std::uint8_t, N> digest;
    Require(BCryptFinishHash(handle_, digest.data(), Size32(N), 0), "CNG hash finish");
    return digest;
  }

 private:
  BCRYPT_HASH_HANDLE handle_ = nullptr;
};

}  // namespace

void Wipe(void* data, std::size_t size) { SecureZeroMemory(data, size); }

struct Sha1::State {
  Hash hash{Sha1Provider().Get(), {}};
};

Sha1::Sha1() : state_(std::make_unique<State>()) {}
Sha1::~Sha1() = default;

void Sha1::Update(const void* data, std::size_t size) { state_->hash.Update(data, size); }

Sha1Digest Sha1::DigestSoFar() const { return state_->hash.Duplicate().Finish<20>(); }

Sha256Digest Sha256Of(const void* data, std::size_t size) {
  Hash hash(Sha256Provider().Get(), {});
  hash.Update(data, size);
  return hash.Finish<32>();
}

// A keyed hash that has seen nothing is kept; each message goes to a copy of it,
// which works on every CNG without reusable hash objects.
struct HmacSha256::State {
  explicit State(std::span<const std::uint8_t> key) : keyed(HmacSha256Provider().Get(), key) {}
  Hash keyed;
};

HmacSha256::HmacSha256(std::span<const std::uint8_t> key) : state_(std::make_unique<State>(key)) {}
HmacSha256::~HmacSha256() = default;

Sha256Digest HmacSha256::Mac(const void* data, std::size_t size) {
  Hash message = state_->keyed.Duplicate();
  message.Update(data, size);
  return message.Finish<32>();
}

struct AesCbcDecryptor::State {
  BCRYPT_KEY_HANDLE key = nullptr;
  AesBlock chain{};  // the IV of the next call: the last ciphertext block so far
  ~State() {
    if (key) BCryptDestroyKey(key);
    Wipe(chain.data(), chain.size());
  }
};

AesCbcDecryptor::AesCbcDecryptor(std::span<const std::uint8_t> key, const AesBlock& iv)
    : state_(std::make_unique<State>()) {
  if (key.size() != 16 && key.size() != 32) throw CryptoError("AES key size");
  Require(BCryptGenerateSymmetricKey(AesCbcProvider().Get(), &state_->key, nullptr, 0, Bytes(key.data()),
                                     Size32(key.size()), 0),
          "CNG AES key");
  state_->chain = iv;
}

AesCbcDecryptor::~AesCbcDecryptor() = default;

// The chain is carried here rather than left to CNG's handling of the IV buffer,
// so each call stands on its own whatever the system does with that buffer.
void AesCbcDecryptor::Decrypt(std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kMaxPiece = (ULONG_MAX / kAesBlockSize) * kAesBlockSize;
  while (size > 0) {
    const std::size_t piece = std::min(size, kMaxPiece);
    AesBlock iv = state_->chain;
    std::copy_n(data + piece - kAesBlockSize, kAesBlockSize, state_->chain.begin());
    ULONG written = 0;
    Require(BCryptDecrypt(state_->key, data, Size32(piece), nullptr, iv.data(), Size32(iv.size()), data,
                          Size32(piece), &written, 0),
            "CNG AES decrypt");
    data += piece;
    size -= piece;
  }
}

}  // namespace zi::unrar
