// The registry on Win32: the registry commands and the declared registry functions, which go
// straight to advapi32. Texts are GBK and go to the A functions as they are (under the zh_CN
// locale the ANSI code page is 936).
#pragma once

#include "runtime/registry.h"

namespace rt::win32 {

class Win32Registry final : public Registry {
 public:
  bool RegistryItemExists(int root, const Text& path) override;
  Text ReadRegistryText(int root, const Text& path) override;
  int ReadRegistryNumber(int root, const Text& path) override;
  bool WriteRegistryValue(int root, const Text& path, const Text& value) override;
  bool WriteRegistryValue(int root, const Text& path, int value) override;
  bool DeleteRegistryValue(int root, const Text& path) override;
  bool WriteRegistryValue(int root, const Text& key, const Text& name, const Text& value) override;
  bool DeleteRegistryValue(int root, const Text& key, const Text& name) override;

  long RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options, std::uint32_t access,
                     RegKey* result) override;
  long RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* reserved,
                        std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) override;
  long RegSetValueExA(RegKey key, const char* valueName, std::uint32_t reserved, std::uint32_t type,
                      const std::uint8_t* data, std::uint32_t size) override;
  long RegCloseKey(RegKey key) override;
  long RegOpenKeyA(RegKey key, const char* subKey, RegKey* result) override;
  long RegEnumValueA(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameSize,
                     std::uint32_t* reserved, std::uint32_t* type, std::uint8_t* data,
                     std::uint32_t* dataSize) override;
};

}  // namespace rt::win32
