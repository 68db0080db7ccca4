// Primitives_cng.cpp — the primitives over Windows' CNG (bcrypt.dll), which uses the
// processor's AES instructions where there are some.
//
// Every hash and key object lives in a buffer of ours, as Windows Vista requires,
// and that buffer is wiped once the object is destroyed: it holds keys and key schedules.
#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

#include "unrar/crypto/Primitives.h"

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
    ULONG written = 0;
    Require(BCryptGetProperty(handle_, BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&objectSize_),
                              sizeof objectSize_, &written, 0),
            "CNG object length");
  }
  ~Provider() { BCryptCloseAlgorithmProvider(handle_, 0); }
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;

  BCRYPT_ALG_HANDLE Get() const { return handle_; }
  // A buffer for one hash or key object of this algorithm.
  std::vector<UCHAR> ObjectBuffer() const { return std::vector<UCHAR>(objectSize_); }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
  DWORD objectSize_ = 0;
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
  Hash(const Provider& provider, std::span<const std::uint8_t> key)
      : provider_(provider), object_(provider.ObjectBuffer()) {
    Require(BCryptCreateHash(provider.Get(), &handle_, object_.data(), Size32(object_.size()), Bytes(key.data()),
                             Size32(key.size()), 0),
            "CNG hash");
  }
  ~Hash() {
    if (handle_) BCryptDestroyHash(handle_);
    Wipe(object_.data(), object_.size());
  }
  Hash(const Hash&) = delete;
  Hash& operator=(const Hash&) = delete;

  // A hash that goes on from where this one is.
  Hash Duplicate() const { return Hash(*this, GoingOn{}); }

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
  struct GoingOn {};
  Hash(const Hash& original, GoingOn) : provider_(original.provider_), object_(original.provider_.ObjectBuffer()) {
    Require(BCryptDuplicateHash(original.handle_, &handle_, object_.data(), Size32(object_.size()), 0),
            "CNG hash copy");
  }

  const Provider& provider_;
  std::vector<UCHAR> object_;
  BCRYPT_HASH_HANDLE handle_ = nullptr;
};

}  // namespace

void Wipe(void* data, std::size_t size) { SecureZeroMemory(data, size); }

struct Sha1::State {
  Hash hash{Sha1Provider(), {}};
};

Sha1::Sha1() : state_(std::make_unique<State>()) {}
Sha1::~Sha1() = default;

void Sha1::Update(const void* data, std::size_t size) { state_->hash.Update(data, size); }

Sha1Digest Sha1::DigestSoFar() const { return state_->hash.Duplicate().Finish<20>(); }

Sha256Digest Sha256Of(const void* data, std::size_t size) {
  Hash hash(Sha256Provider(), {});
  hash.Update(data, size);
  return hash.Finish<32>();
}

// A keyed hash that has seen nothing is kept; each message goes to a copy of it,
// which works on every CNG without reusable hash objects.
struct HmacSha256::State {
  explicit State(std::span<const std::uint8_t> key) : keyed(HmacSha256Provider(), key) {}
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
  std::vector<UCHAR> object = AesCbcProvider().ObjectBuffer();
  BCRYPT_KEY_HANDLE key = nullptr;
  AesBlock chain{};  // the IV of the next call: the last ciphertext block so far
  ~State() {
    if (key) BCryptDestroyKey(key);
    Wipe(object.data(), object.size());
    Wipe(chain.data(), chain.size());
  }
};

AesCbcDecryptor::AesCbcDecryptor(std::span<const std::uint8_t> key, const AesBlock& iv)
    : state_(std::make_unique<State>()) {
  if (key.size() != 16 && key.size() != 32) throw CryptoError("AES key size");
  Require(BCryptGenerateSymmetricKey(AesCbcProvider().Get(), &state_->key, state_->object.data(),
                                     Size32(state_->object.size()), Bytes(key.data()), Size32(key.size()), 0),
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
