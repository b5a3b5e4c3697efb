#include "runtime/win32/registry_win32.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/win32/gbk.h"
#include "runtime/win32/registry_key.h"

namespace rt::win32 {
namespace {

// A registry command's path: the key, then after the last backslash the value's name.
struct RegistryPath {
  Text key;
  Text value;
};

// "Software\App\Name" splits into "Software\App" and "Name". Without a backslash the key is empty,
// which means the root itself; after a trailing backslash the name is empty, which means the key's
// default value.
RegistryPath SplitRegistryPath(const Text& path) {
  const std::size_t slash = path.rfind('\\');
  if (slash == Text::npos) return {Text(), path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

HKEY ToHkey(RegKey key) { return reinterpret_cast<HKEY>(key); }

}  // namespace

// The item is a value, not a key: a path whose key exists but lacks that value gives false.
bool Win32Registry::RegistryItemExists(int root, const Text& path) {
  const RegistryPath parts = SplitRegistryPath(path);
  RegistryKey key;
  return key.Open(RootKey(root), parts.key, KEY_QUERY_VALUE) == ERROR_SUCCESS &&
         key.ValueExists(parts.value);
}

// A missing key, a missing value, a value that is not text and a stored empty text all give the
// same empty result.
Text Win32Registry::ReadRegistryText(int root, const Text& path) {
  const RegistryPath parts = SplitRegistryPath(path);
  RegistryKey key;
  Text text;
  if (key.Open(RootKey(root), parts.key, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
    key.QueryText(parts.value, text);
  }
  return text;
}

// Gives 0 when the number cannot be read, so a stored 0 looks the same. The DWORD is reinterpreted
// as signed: 0xFFFFFFFF comes back as -1.
int Win32Registry::ReadRegistryNumber(int root, const Text& path) {
  const RegistryPath parts = SplitRegistryPath(path);
  RegistryKey key;
  DWORD number = 0;
  if (key.Open(RootKey(root), parts.key, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
    key.QueryDword(parts.value, number);
  }
  return static_cast<int>(number);
}

bool Win32Registry::WriteRegistryValue(int root, const Text& path, const Text& value) {
  const RegistryPath parts = SplitRegistryPath(path);
  return WriteRegistryValue(root, parts.key, parts.value, value);
}

bool Win32Registry::WriteRegistryValue(int root, const Text& key, const Text& name,
                                       const Text& value) {
  RegistryKey opened;
  // Create rather than Open, so writing also makes the keys on the way; they stay even if setting
  // the value then fails.
  return opened.Create(RootKey(root), key, KEY_SET_VALUE) == ERROR_SUCCESS &&
         opened.SetText(name, value) == ERROR_SUCCESS;
}

bool Win32Registry::DeleteRegistryValue(int root, const Text& path) {
  const RegistryPath parts = SplitRegistryPath(path);
  return DeleteRegistryValue(root, parts.key, parts.value);
}

bool Win32Registry::DeleteRegistryValue(int root, const Text& key, const Text& name) {
  RegistryKey opened;
  // Open rather than Create, so deleting never makes a key. A value that is already absent gives
  // false.
  return opened.Open(RootKey(root), key, KEY_SET_VALUE) == ERROR_SUCCESS &&
         opened.DeleteValue(name) == ERROR_SUCCESS;
}

// Stores a REG_DWORD where the text overload stores a REG_SZ. A negative number keeps its bits, so
// -1 is read back as -1 by ReadRegistryNumber.
bool Win32Registry::WriteRegistryValue(int root, const Text& path, int value) {
  const RegistryPath parts = SplitRegistryPath(path);
  RegistryKey key;
  return key.Create(RootKey(root), parts.key, KEY_SET_VALUE) == ERROR_SUCCESS &&
         key.SetDword(parts.value, static_cast<DWORD>(value)) == ERROR_SUCCESS;
}

// The declared functions keep the contract of Windows's A functions, with GBK for their texts
// whatever the system's ANSI code page: they call the W functions, converting names and the data
// of text values (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) to and from GBK, and count the sizes they
// report in GBK bytes.
namespace {

bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// A name of the A functions: null stays null (the key's unnamed value, or the key itself).
struct WideName {
  explicit WideName(const char* name) : isNull(name == nullptr), text(ToWide(name)) {}
  const wchar_t* Get() const { return isNull ? nullptr : text.c_str(); }
  bool isNull;
  std::wstring text;
};

// The data as the A functions give it: a text value's UTF-16 as GBK, any other value as it is.
std::string AnsiData(DWORD type, const std::vector<BYTE>& raw) {
  if (!IsTextType(type)) return std::string(raw.begin(), raw.end());
  const auto* wide = reinterpret_cast<const wchar_t*>(raw.data());
  return ToGbk(wide, static_cast<int>(raw.size() / sizeof(wchar_t)));
}

// Copies `bytes` out as the A functions do: the size needed when there is no buffer or it is too
// small (ERROR_MORE_DATA), else the data and its size.
LONG CopyData(const std::string& bytes, std::uint8_t* data, std::uint32_t* size) {
  if (size == nullptr) return data == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
  const auto needed = static_cast<std::uint32_t>(bytes.size());
  if (data == nullptr) {
    *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::copy(bytes.begin(), bytes.end(), data);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG OpenKey(RegKey key, const char* subKey, DWORD options, REGSAM access, RegKey* result) {
  HKEY opened = nullptr;
  const LONG status = ::RegOpenKeyExW(ToHkey(key), WideName(subKey).Get(), options, access,
                                      result != nullptr ? &opened : nullptr);
  if (result != nullptr) *result = reinterpret_cast<RegKey>(opened);
  return status;
}

}  // namespace

long Win32Registry::RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options,
                                  std::uint32_t access, RegKey* result) {
  return OpenKey(key, subKey, options, access, result);
}

long Win32Registry::RegOpenKeyA(RegKey key, const char* subKey, RegKey* result) {
  return OpenKey(key, subKey, 0, MAXIMUM_ALLOWED, result);
}

long Win32Registry::RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* reserved,
                                     std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) {
  if (reserved != nullptr && *reserved != 0) return ERROR_INVALID_PARAMETER;
  DWORD valueType = 0;
  std::vector<BYTE> raw;
  const LONG status = QueryValueData(ToHkey(key), WideName(valueName).Get(), valueType, raw);
  if (status != ERROR_SUCCESS) return status;
  if (type != nullptr) *type = valueType;
  return CopyData(AnsiData(valueType, raw), data, size);
}

long Win32Registry::RegSetValueExA(RegKey key, const char* valueName, std::uint32_t reserved,
                                   std::uint32_t type, const std::uint8_t* data, std::uint32_t size) {
  const WideName name(valueName);
  if (!IsTextType(type) || data == nullptr) {
    return ::RegSetValueExW(ToHkey(key), name.Get(), reserved, type, data, size);
  }
  std::wstring text = ToWide(Text(reinterpret_cast<const char*>(data), size));
  // As the A function: a text that does not end with its zero is stored with one.
  if (text.empty() || text.back() != L'\0') text.push_back(L'\0');
  return ::RegSetValueExW(ToHkey(key), name.Get(), reserved, type,
                          reinterpret_cast<const BYTE*>(text.data()),
                          static_cast<DWORD>(text.size() * sizeof(wchar_t)));
}

long Win32Registry::RegCloseKey(RegKey key) { return ::RegCloseKey(ToHkey(key)); }

long Win32Registry::RegEnumValueA(RegKey key, std::uint32_t index, char* name,
                                  std::uint32_t* nameSize, std::uint32_t* reserved,
                                  std::uint32_t* type, std::uint8_t* data,
                                  std::uint32_t* dataSize) {
  if (name == nullptr || nameSize == nullptr || (reserved != nullptr && *reserved != 0)) {
    return ERROR_INVALID_PARAMETER;
  }
  std::vector<wchar_t> wideName(16384, L'\0');  // the longest value name there can be, and its zero
  // Room for as many UTF-16 units as the caller has bytes: data that fits the caller's buffer
  // fits here, and data that does not is asked for again at its size.
  const std::size_t callerBytes = data != nullptr && dataSize != nullptr ? *dataSize : 0;
  std::vector<BYTE> raw(callerBytes * sizeof(wchar_t) + sizeof(wchar_t), 0);
  DWORD valueType = 0;
  LONG status = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 4; ++attempt) {
    auto nameChars = static_cast<DWORD>(wideName.size());
    auto got = static_cast<DWORD>(raw.size());
    status = ::RegEnumValueW(ToHkey(key), index, wideName.data(), &nameChars, nullptr, &valueType,
                             raw.data(), &got);
    if (status == ERROR_MORE_DATA) {  // longer than the room given, or grown meanwhile
      raw.resize(raw.size() * 2 + got);
      continue;
    }
    if (status != ERROR_SUCCESS) return status;
    raw.resize(got);
    const Text gbkName = ToGbk(wideName.data(), static_cast<int>(nameChars));
    // The name and its zero must fit; the size of a name that does not is not reported.
    if (gbkName.size() + 1 > *nameSize) return ERROR_MORE_DATA;
    std::copy(gbkName.begin(), gbkName.end(), name);
    name[gbkName.size()] = '\0';
    if (type != nullptr) *type = valueType;
    const std::string bytes = AnsiData(valueType, raw);
    if (data == nullptr && dataSize == nullptr) {
      *nameSize = static_cast<std::uint32_t>(gbkName.size());
      return ERROR_SUCCESS;
    }
    const LONG copied = CopyData(bytes, data, dataSize);
    if (copied == ERROR_SUCCESS) *nameSize = static_cast<std::uint32_t>(gbkName.size());
    return copied;
  }
  return ERROR_MORE_DATA;
}

}  // namespace rt::win32
