// RegistryKey.h — one open registry key, closed with its scope; returns the raw status and decides nothing.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "common/core/Text.h"

namespace zi {

// One value as the registry keeps it, whatever its type.
struct RegistryValue {
  String Name;
  DWORD Type = REG_NONE;
  std::vector<BYTE> Data;
};

class RegistryKey {
 public:
  // RegCreateKeyExW, non-volatile, full access.
  static RegistryKey Create(HKEY root, const String& path);
  static RegistryKey Open(HKEY root, const String& path, REGSAM access);

  ~RegistryKey();
  RegistryKey(RegistryKey&& other) noexcept;
  RegistryKey& operator=(RegistryKey&&) = delete;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  bool IsOpen() const { return key_ != nullptr; }
  LONG Status() const { return status_; }

  // An empty name is the key's default value.
  LONG SetString(const String& name, const String& value);
  LONG SetDword(const String& name, DWORD value);
  std::optional<String> GetString(const String& name) const;
  std::optional<DWORD> GetDword(const String& name) const;
  LONG DeleteValue(const String& name);
  // Every value of the key, and one written back as it was.
  std::vector<RegistryValue> Values() const;
  LONG SetValue(const RegistryValue& value);
  DWORD ValueCount() const;
  DWORD SubkeyCount() const;
  LONG Flush();

 private:
  RegistryKey(HKEY key, LONG status) : key_(key), status_(status) {}
  HKEY key_;
  LONG status_;
};

}  // namespace zi
