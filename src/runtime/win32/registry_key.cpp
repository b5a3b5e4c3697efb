#include "runtime/win32/registry_key.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/registry.h"
#include "runtime/win32/gbk.h"

namespace rt::win32 {

HKEY RootKey(int root) {
  switch (root) {
    case kClassesRoot: return HKEY_CLASSES_ROOT;
    case kCurrentConfig: return HKEY_CURRENT_CONFIG;
    case kCurrentUser: return HKEY_CURRENT_USER;
    case kLocalMachine: return HKEY_LOCAL_MACHINE;
    case kUsers: return HKEY_USERS;
    default: return nullptr;
  }
}

LONG RegistryKey::Open(HKEY parent, const Text& path, REGSAM access) {
  Close();
  if (parent == nullptr) return ERROR_INVALID_HANDLE;
  HKEY key = nullptr;
  const LONG status = RegOpenKeyExW(parent, ToWide(path).c_str(), 0, access, &key);
  if (status == ERROR_SUCCESS) key_ = key;
  return status;
}

LONG RegistryKey::Create(HKEY parent, const Text& path, REGSAM access) {
  Close();
  if (parent == nullptr) return ERROR_INVALID_HANDLE;
  HKEY key = nullptr;
  const LONG status = RegCreateKeyExW(parent, ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      access, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) key_ = key;
  return status;
}

void RegistryKey::Close() {
  if (key_ != nullptr) RegCloseKey(key_);
  key_ = nullptr;
}

bool RegistryKey::ValueExists(const Text& name) const {
  return key_ != nullptr &&
         RegQueryValueExW(key_, ToWide(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
             ERROR_SUCCESS;
}

LONG QueryValueData(HKEY key, const wchar_t* name, DWORD& type, std::vector<BYTE>& data) {
  DWORD valueType = 0;
  DWORD size = 0;
  LONG status = RegQueryValueExW(key, name, nullptr, &valueType, nullptr, &size);
  std::vector<BYTE> bytes;
  // The value may grow between the two calls: ask again with the size Windows gives.
  for (int attempt = 0; attempt < 4 && status == ERROR_SUCCESS; ++attempt) {
    bytes.assign(size, 0);
    DWORD got = size;
    status = RegQueryValueExW(key, name, nullptr, &valueType, bytes.data(), &got);
    if (status == ERROR_MORE_DATA) {
      size = got;
      status = ERROR_SUCCESS;
      continue;
    }
    if (status != ERROR_SUCCESS) return status;
    bytes.resize(got);
    type = valueType;
    data = std::move(bytes);
    return ERROR_SUCCESS;
  }
  return status == ERROR_SUCCESS ? ERROR_MORE_DATA : status;
}

LONG RegistryKey::QueryText(const Text& name, Text& text) const {
  if (key_ == nullptr) return ERROR_INVALID_HANDLE;
  DWORD type = 0;
  std::vector<BYTE> data;
  const LONG status = QueryValueData(key_, ToWide(name).c_str(), type, data);
  if (status != ERROR_SUCCESS) return status;
  if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return ERROR_INVALID_DATA;
  // Up to the first zero: the whole text, or the first string of a multi-string.
  const std::wstring_view stored(reinterpret_cast<const wchar_t*>(data.data()),
                                 data.size() / sizeof(wchar_t));
  const std::wstring_view first = stored.substr(0, stored.find(L'\0'));
  text = ToGbk(first.data(), static_cast<int>(first.size()));
  return ERROR_SUCCESS;
}

LONG RegistryKey::QueryDword(const Text& name, DWORD& value) const {
  if (key_ == nullptr) return ERROR_INVALID_HANDLE;
  DWORD type = 0;
  DWORD number = 0;
  DWORD size = sizeof number;
  const LONG status = RegQueryValueExW(key_, ToWide(name).c_str(), nullptr, &type,
                                       reinterpret_cast<BYTE*>(&number), &size);
  if (status != ERROR_SUCCESS) return status;
  if (type != REG_DWORD || size != sizeof number) return ERROR_INVALID_DATA;
  value = number;
  return ERROR_SUCCESS;
}

LONG RegistryKey::SetText(const Text& name, const Text& text) {
  if (key_ == nullptr) return ERROR_INVALID_HANDLE;
  // The text ends at its first zero byte, as Windows reads it.
  const std::wstring stored = ToWide(TextBeforeZero(text));
  return RegSetValueExW(key_, ToWide(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(stored.c_str()),
                        static_cast<DWORD>((stored.size() + 1) * sizeof(wchar_t)));
}

LONG RegistryKey::SetDword(const Text& name, DWORD value) {
  if (key_ == nullptr) return ERROR_INVALID_HANDLE;
  return RegSetValueExW(key_, ToWide(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value);
}

LONG RegistryKey::DeleteValue(const Text& name) {
  if (key_ == nullptr) return ERROR_INVALID_HANDLE;
  return RegDeleteValueW(key_, ToWide(name).c_str());
}

}  // namespace rt::win32
