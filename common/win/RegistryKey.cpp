// RegistryKey.cpp — thin wrappers over the registry functions.
#include "common/win/RegistryKey.h"

#include <utility>

#include "common/win/WinText.h"

namespace zi {

RegistryKey RegistryKey::Create(HKEY root, const String& path) {
  HKEY key = nullptr;
  const LONG status =
      RegCreateKeyExW(root, W(path), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return RegistryKey(status == ERROR_SUCCESS ? key : nullptr, status);
}

RegistryKey RegistryKey::Open(HKEY root, const String& path, REGSAM access) {
  HKEY key = nullptr;
  const LONG status = RegOpenKeyExW(root, W(path), 0, access, &key);
  return RegistryKey(status == ERROR_SUCCESS ? key : nullptr, status);
}

RegistryKey::~RegistryKey() {
  if (key_) RegCloseKey(key_);
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : key_(std::exchange(other.key_, nullptr)), status_(other.status_) {}

LONG RegistryKey::SetString(const String& name, const String& value) {
  if (!key_) return status_;
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
  return RegSetValueExW(key_, name.empty() ? nullptr : W(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        bytes);
}

LONG RegistryKey::SetDword(const String& name, DWORD value) {
  if (!key_) return status_;
  return RegSetValueExW(key_, W(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

std::optional<String> RegistryKey::GetString(const String& name) const {
  if (!key_) return std::nullopt;
  DWORD type = 0, bytes = 0;
  const wchar_t* valueName = name.empty() ? nullptr : W(name);
  if (RegQueryValueExW(key_, valueName, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ) {
    return std::nullopt;
  }
  String value(bytes / sizeof(char16_t) + 1, u'\0');
  if (RegQueryValueExW(key_, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(bytes / sizeof(char16_t));
  while (!value.empty() && value.back() == u'\0') value.pop_back();
  return value;
}

std::optional<DWORD> RegistryKey::GetDword(const String& name) const {
  DWORD type = 0, value = 0, bytes = sizeof(value);
  if (!key_ ||
      RegQueryValueExW(key_, W(name), nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return value;
}

LONG RegistryKey::DeleteValue(const String& name) {
  return key_ ? RegDeleteValueW(key_, name.empty() ? nullptr : W(name)) : status_;
}

std::vector<RegistryValue> RegistryKey::Values() const {
  std::vector<RegistryValue> values;
  DWORD longestName = 0, longestData = 0;
  if (!key_ || RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                                &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
    return values;
  }
  for (DWORD index = 0;; ++index) {
    RegistryValue value;
    String name(longestName + 1, u'\0');
    DWORD nameLength = longestName + 1, bytes = longestData;
    value.Data.resize(longestData);
    if (RegEnumValueW(key_, index, W(name), &nameLength, nullptr, &value.Type, value.Data.data(), &bytes) !=
        ERROR_SUCCESS) {
      return values;
    }
    name.resize(nameLength);
    value.Name = std::move(name);
    value.Data.resize(bytes);
    values.push_back(std::move(value));
  }
}

LONG RegistryKey::SetValue(const RegistryValue& value) {
  if (!key_) return status_;
  return RegSetValueExW(key_, value.Name.empty() ? nullptr : W(value.Name), 0, value.Type, value.Data.data(),
                        static_cast<DWORD>(value.Data.size()));
}

DWORD RegistryKey::ValueCount() const {
  DWORD values = 0;
  if (key_)
    RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
  return values;
}

DWORD RegistryKey::SubkeyCount() const {
  DWORD subkeys = 0;
  if (key_)
    RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  return subkeys;
}

LONG RegistryKey::Flush() { return key_ ? RegFlushKey(key_) : status_; }

}  // namespace zi
