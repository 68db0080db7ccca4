// Primitives.h — the few cryptographic primitives the RAR ciphers need, from the platform's
// maintained library: CNG (bcrypt.dll) on Windows, libcrypto natively.
//
// Each platform file implements exactly this; nothing here is cryptography of our own.
// A failure inside the library throws CryptoError.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

namespace zi::unrar {

class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kAesBlockSize = 16;
using Sha1Digest = std::array<std::uint8_t, 20>;
using Sha256Digest = std::array<std::uint8_t, 32>;
using AesBlock = std::array<std::uint8_t, kAesBlockSize>;

// Zeroes memory in a way the compiler may not leave out.
void Wipe(void* data, std::size_t size);

// SHA-1 over data given in pieces; the digest of what came so far can be read without ending it.
class Sha1 {
 public:
  Sha1();
  ~Sha1();
  Sha1(const Sha1&) = delete;
  Sha1& operator=(const Sha1&) = delete;

  void Update(const void* data, std::size_t size);
  Sha1Digest DigestSoFar() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

Sha256Digest Sha256Of(const void* data, std::size_t size);

// HMAC-SHA-256 with one key over any number of messages.
class HmacSha256 {
 public:
  explicit HmacSha256(std::span<const std::uint8_t> key);
  ~HmacSha256();
  HmacSha256(const HmacSha256&) = delete;
  HmacSha256& operator=(const HmacSha256&) = delete;

  Sha256Digest Mac(const void* data, std::size_t size);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// AES-CBC decryption of one stream: a 16-byte (AES-128) or 32-byte (AES-256) key,
// the chain carried from one call to the next.
class AesCbcDecryptor {
 public:
  AesCbcDecryptor(std::span<const std::uint8_t> key, const AesBlock& iv);
  ~AesCbcDecryptor();
  AesCbcDecryptor(const AesCbcDecryptor&) = delete;
  AesCbcDecryptor& operator=(const AesCbcDecryptor&) = delete;

  // Decrypts size bytes in place; size is a whole number of blocks.
  void Decrypt(std::uint8_t* data, std::size_t size);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace zi::unrar
