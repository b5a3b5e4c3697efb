// The registry: the runtime's registry commands, and the Windows registry functions the program
// declares itself (with Windows's arguments, results and values). All texts are GBK. Every
// operation may be called from any thread.
#pragma once

#include <cstdint>

#include "runtime/text.h"

namespace rt {

// Registry roots as the program's registry commands number them.
enum RegistryRoot : int {
  kClassesRoot = 1,
  kCurrentConfig = 2,
  kCurrentUser = 3,
  kLocalMachine = 4,
  kUsers = 5,
};

// The declared Windows registry functions take and give these, with Windows's own values.
using RegKey = std::uintptr_t;
inline constexpr RegKey kHkeyClassesRoot = 0x80000000u;
inline constexpr RegKey kHkeyCurrentUser = 0x80000001u;
inline constexpr RegKey kHkeyLocalMachine = 0x80000002u;
inline constexpr RegKey kHkeyUsers = 0x80000003u;
inline constexpr RegKey kHkeyCurrentConfig = 0x80000005u;
inline constexpr std::uint32_t kKeyQueryValue = 0x0001;
inline constexpr std::uint32_t kKeySetValue = 0x0002;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorAccessDenied = 5;
inline constexpr long kErrorInvalidHandle = 6;
inline constexpr long kErrorMoreData = 234;
inline constexpr long kErrorNoMoreItems = 259;

class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  virtual ~Registry() = default;

  // --- Registry commands: a root code and a path whose part after the last backslash names
  // the value ("" the key's unnamed value). ---------------------------------------------------
  virtual bool RegistryItemExists(int root, const Text& path) = 0;
  // A string value's text; "" when the value is missing or holds no text.
  virtual Text ReadRegistryText(int root, const Text& path) = 0;
  // A 32-bit number value; 0 when the value is missing or holds no number.
  virtual int ReadRegistryNumber(int root, const Text& path) = 0;
  // Writes a string value (creating the key); false when refused.
  virtual bool WriteRegistryValue(int root, const Text& path, const Text& value) = 0;
  // Writes a 32-bit number value (creating the key); false when refused.
  virtual bool WriteRegistryValue(int root, const Text& path, int value) = 0;
  // Deletes the value; false when it was not there or the deletion was refused.
  virtual bool DeleteRegistryValue(int root, const Text& path) = 0;

  // --- The same with the key and the value's name apart: a name may hold backslashes and still
  // names a value of `key` ("" the key's unnamed value), never a value of a key below it. ------
  virtual bool WriteRegistryValue(int root, const Text& key, const Text& name,
                                  const Text& value) = 0;
  virtual bool DeleteRegistryValue(int root, const Text& key, const Text& name) = 0;

  // --- Windows registry functions, with Windows's arguments and results. -------------------
  virtual long RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options,
                             std::uint32_t access, RegKey* result) = 0;
  virtual long RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* reserved,
                                std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) = 0;
  virtual long RegSetValueExA(RegKey key, const char* valueName, std::uint32_t reserved,
                              std::uint32_t type, const std::uint8_t* data, std::uint32_t size) = 0;
  virtual long RegCloseKey(RegKey key) = 0;
  virtual long RegOpenKeyA(RegKey key, const char* subKey, RegKey* result) = 0;
  // `nameSize` counts the name buffer's bytes with room for the terminating zero, and gives the
  // name's length without it; `dataSize` counts the data buffer's bytes and gives the data's.
  // ERROR_MORE_DATA when the name or the data does not fit (the size a name needs is not given).
  virtual long RegEnumValueA(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameSize,
                             std::uint32_t* reserved, std::uint32_t* type, std::uint8_t* data,
                             std::uint32_t* dataSize) = 0;
};

}  // namespace rt
