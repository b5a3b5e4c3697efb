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
inline constexpr RegKey kHkeyCurrentUser = 0x80000001u;
inline constexpr RegKey kHkeyLocalMachine = 0x80000002u;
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

  // --- Windows registry functions, with Windows's arguments and results. -------------------
  virtual long RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options,
                             std::uint32_t access, RegKey* result) = 0;
  virtual long RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* reserved,
                                std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) = 0;
  virtual long RegSetValueExA(RegKey key, const char* valueName, std::uint32_t reserved,
                              std::uint32_t type, const std::uint8_t* data, std::uint32_t size) = 0;
  virtual long RegCloseKey(RegKey key) = 0;
};

}  // namespace rt
