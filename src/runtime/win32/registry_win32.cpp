/*
 * Serves the registry in two ways. The commands take a root code with a path or a key and name,
 * open a RegistryKey for that one operation with just the access it needs, and turn errors into
 * false, empty text or 0; the key closes on return. The declared functions instead pass raw
 * handles and Windows's codes straight through, so there the caller must close what it opens. No
 * state is kept between calls.
 */
#include "runtime/win32/registry_win32.h"

#include <windows.h>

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

// The declared functions: Windows's own, with the 32-bit numbers copied through DWORDs.
long Win32Registry::RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options,
                                        std::uint32_t access, RegKey* result) {
  HKEY opened = nullptr;
  // The leading `::` picks Windows's function; without it the member of the same name would be
  // meant. The same holds for the functions below.
  const LONG status =
      ::RegOpenKeyExA(ToHkey(key), subKey, options, access, result != nullptr ? &opened : nullptr);
  // Copied on failure too, so the caller does not keep an old handle in `result`.
  if (result != nullptr) *result = reinterpret_cast<RegKey>(opened);
  return status;
}

long Win32Registry::RegQueryValueExA(RegKey key, const char* valueName,
                                           std::uint32_t* reserved, std::uint32_t* type,
                                           std::uint8_t* data, std::uint32_t* size) {
  // Locals of Windows's own type carry the numbers in and out. A null pointer from the caller
  // stays null, so Windows still sees which results are not wanted.
  DWORD reservedValue = reserved != nullptr ? *reserved : 0;
  DWORD typeValue = type != nullptr ? *type : 0;
  DWORD sizeValue = size != nullptr ? *size : 0;
  const LONG status = ::RegQueryValueExA(ToHkey(key), valueName,
                                         reserved != nullptr ? &reservedValue : nullptr,
                                         type != nullptr ? &typeValue : nullptr, data,
                                         size != nullptr ? &sizeValue : nullptr);
  if (type != nullptr) *type = typeValue;
  // Copied back whatever the status: with ERROR_MORE_DATA it holds the size the caller needs for a
  // second try.
  if (size != nullptr) *size = sizeValue;
  return status;
}

long Win32Registry::RegSetValueExA(RegKey key, const char* valueName, std::uint32_t reserved,
                                         std::uint32_t type, const std::uint8_t* data,
                                         std::uint32_t size) {
  return ::RegSetValueExA(ToHkey(key), valueName, reserved, type, data, size);
}

long Win32Registry::RegCloseKey(RegKey key) { return ::RegCloseKey(ToHkey(key)); }

long Win32Registry::RegOpenKeyA(RegKey key, const char* subKey, RegKey* result) {
  HKEY opened = nullptr;
  const LONG status = ::RegOpenKeyA(ToHkey(key), subKey, result != nullptr ? &opened : nullptr);
  if (result != nullptr) *result = reinterpret_cast<RegKey>(opened);
  return status;
}

long Win32Registry::RegEnumValueA(RegKey key, std::uint32_t index, char* name,
                                  std::uint32_t* nameSize, std::uint32_t* reserved,
                                  std::uint32_t* type, std::uint8_t* data,
                                  std::uint32_t* dataSize) {
  // On entry this is the room in `name`, its closing zero included; on success it becomes the
  // length without the zero. With room for 256, the name "Path" gives back 4.
  DWORD nameValue = nameSize != nullptr ? *nameSize : 0;
  DWORD reservedValue = reserved != nullptr ? *reserved : 0;
  DWORD typeValue = type != nullptr ? *type : 0;
  DWORD dataValue = dataSize != nullptr ? *dataSize : 0;
  const LONG status = ::RegEnumValueA(ToHkey(key), index, name,
                                      nameSize != nullptr ? &nameValue : nullptr,
                                      reserved != nullptr ? &reservedValue : nullptr,
                                      type != nullptr ? &typeValue : nullptr, data,
                                      dataSize != nullptr ? &dataValue : nullptr);
  if (nameSize != nullptr) *nameSize = nameValue;
  if (type != nullptr) *type = typeValue;
  if (dataSize != nullptr) *dataSize = dataValue;
  return status;
}

}  // namespace rt::win32
