// Sha256.h — SHA-256 over bytes given in pieces, from the platform's maintained library: CNG
// (bcrypt.dll, a system DLL) on Windows, libcrypto natively. Nothing here is cryptography of our own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zi {

using Sha256Digest = std::array<std::uint8_t, 32>;

// A failure inside the library.
class HashError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Add(std::string_view bytes);
  // The digest of everything added; the hash takes nothing more afterwards.
  Sha256Digest Finish();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Lowercase hex, as manifests and checksum tools spell a digest.
std::string HexDigest(const Sha256Digest& digest);

}  // namespace zi
