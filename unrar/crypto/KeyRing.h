// KeyRing.h — the password of an open archive and the keys derived from it, derived
// once per salt, since deriving one is slow on purpose.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "unrar/base/RarStatus.h"
#include "unrar/crypto/EncryptionInfo.h"
#include "unrar/crypto/Password.h"
#include "unrar/crypto/Rar3Kdf.h"
#include "unrar/crypto/Rar5Keys.h"

namespace zi::unrar {

class PasswordSource {
 public:
  virtual ~PasswordSource() = default;
  // The caller's password when asked for one; nothing when none is given.
  virtual std::optional<Password> AskPassword() = 0;
};

class KeyRing {
 public:
  explicit KeyRing(PasswordSource& source) : source_(source) {}

  // The password to use from now on; keys derived from an earlier one are forgotten.
  void SetPassword(Password password);
  // Success when a password is known, asking the source when none is yet; MissingPassword otherwise.
  RarStatus RequirePassword();

  // The keys for a salt; MissingPassword without a password, UnknownFormat for an
  // iteration count beyond kMaxRar5KdfLog2.
  RarStatus Rar3(std::span<const std::uint8_t> salt, std::shared_ptr<const Rar3Key>& key);
  RarStatus Rar5(const Rar5Salt& salt, unsigned kdfLog2, std::shared_ptr<const Rar5Keys>& keys);

 private:
  struct Derived {
    std::vector<std::uint8_t> salt;  // salts are stored in the clear beside the data
    unsigned kdfLog2 = 0;
    std::shared_ptr<const Rar3Key> rar3;
    std::shared_ptr<const Rar5Keys> rar5;
  };
  Derived* Find(std::span<const std::uint8_t> salt, unsigned kdfLog2, bool rar5);
  Derived& Add(std::span<const std::uint8_t> salt, unsigned kdfLog2);

  PasswordSource& source_;
  std::optional<Password> password_;
  std::vector<Derived> derived_;  // oldest first, at most a few
};

}  // namespace zi::unrar
