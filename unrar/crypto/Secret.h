// Secret.h — storage for passwords, keys and what they are made from: wiped when it goes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "unrar/crypto/Primitives.h"

namespace zi::unrar {

template <std::size_t N>
class SecretBytes {
 public:
  SecretBytes() = default;
  SecretBytes(const SecretBytes&) = default;
  SecretBytes& operator=(const SecretBytes&) = default;
  ~SecretBytes() { Wipe(bytes_.data(), N); }

  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  static constexpr std::size_t size() { return N; }
  std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
  std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
  std::span<const std::uint8_t, N> Span() const { return bytes_; }

 private:
  std::array<std::uint8_t, N> bytes_{};
};

// A run of secret values whose length is set when it is made, so that it never
// leaves copies of itself behind by growing. It moves but is never copied.
template <class T>
class SecretVector {
 public:
  explicit SecretVector(std::size_t size = 0) : items_(size) {}
  SecretVector(SecretVector&&) noexcept = default;
  SecretVector& operator=(SecretVector&& other) noexcept {
    Clear();
    items_ = std::move(other.items_);
    return *this;
  }
  SecretVector(const SecretVector&) = delete;
  SecretVector& operator=(const SecretVector&) = delete;
  ~SecretVector() { Clear(); }

  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }

 private:
  void Clear() {
    Wipe(items_.data(), items_.size() * sizeof(T));
    items_.clear();
  }

  std::vector<T> items_;
};

}  // namespace zi::unrar
