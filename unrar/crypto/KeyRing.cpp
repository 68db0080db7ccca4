// KeyRing.cpp — asking for the password when a key needs one, and a small cache of keys.
#include "unrar/crypto/KeyRing.h"

#include <algorithm>

namespace zi::unrar {
namespace {

// Archives use one salt for all their headers and often for all their files; a
// few kept keys cover them, and a hostile archive cannot make the cache grow.
constexpr std::size_t kMaxKeptKeys = 8;

}  // namespace

void KeyRing::SetPassword(Password password) {
  derived_.clear();
  password_.reset();
  if (!password.Empty()) password_ = std::move(password);
}

RarStatus KeyRing::RequirePassword() {
  if (!password_) {
    std::optional<Password> answer = source_.AskPassword();
    if (answer && !answer->Empty()) password_ = std::move(answer);
  }
  return password_ ? RarStatus::Success : RarStatus::MissingPassword;
}

KeyRing::Derived* KeyRing::Find(std::span<const std::uint8_t> salt, unsigned kdfLog2, bool rar5) {
  const auto found = std::find_if(derived_.begin(), derived_.end(), [&](const Derived& d) {
    return (rar5 ? d.rar5 != nullptr : d.rar3 != nullptr) && d.kdfLog2 == kdfLog2 &&
           std::equal(salt.begin(), salt.end(), d.salt.begin(), d.salt.end());
  });
  return found == derived_.end() ? nullptr : &*found;
}

KeyRing::Derived& KeyRing::Add(std::span<const std::uint8_t> salt, unsigned kdfLog2) {
  if (derived_.size() == kMaxKeptKeys) derived_.erase(derived_.begin());
  derived_.push_back({{salt.begin(), salt.end()}, kdfLog2, nullptr, nullptr});
  return derived_.back();
}

RarStatus KeyRing::Rar3(std::span<const std::uint8_t> salt, std::shared_ptr<const Rar3Key>& key) {
  if (const RarStatus status = RequirePassword(); status != RarStatus::Success) return status;
  if (const Derived* kept = Find(salt, 0, false)) {
    key = kept->rar3;
    return RarStatus::Success;
  }
  key = std::make_shared<const Rar3Key>(DeriveRar3Key(*password_, salt));
  Add(salt, 0).rar3 = key;
  return RarStatus::Success;
}

RarStatus KeyRing::Rar5(const Rar5Salt& salt, unsigned kdfLog2, std::shared_ptr<const Rar5Keys>& keys) {
  if (kdfLog2 > kMaxRar5KdfLog2) return RarStatus::UnknownFormat;
  if (const RarStatus status = RequirePassword(); status != RarStatus::Success) return status;
  if (const Derived* kept = Find(salt, kdfLog2, true)) {
    keys = kept->rar5;
    return RarStatus::Success;
  }
  keys = std::make_shared<const Rar5Keys>(*password_, salt, kdfLog2);
  Add(salt, kdfLog2).rar5 = keys;
  return RarStatus::Success;
}

}  // namespace zi::unrar
