// One open registry key (after 7-Zip's NWindows::NRegistry::CKey): closed by the destructor.
// Names and texts are GBK; they reach the W functions through an explicit code-page-936
// conversion, so that what is stored does not depend on the system's ANSI code page.
#pragma once

#include <windows.h>

#include <vector>

#include "runtime/text.h"

namespace rt::win32 {

class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() { Close(); }

  // Both give Windows's error code; on failure the object holds no key.
  LONG Open(HKEY parent, const Text& path, REGSAM access);
  // Opens the key, creating it and the keys above it when missing.
  LONG Create(HKEY parent, const Text& path, REGSAM access);
  void Close();

  bool ValueExists(const Text& name) const;
  // REG_SZ and REG_EXPAND_SZ give their text (unexpanded), REG_MULTI_SZ its first string.
  // On failure, or for a value of another type, `text` is left unchanged.
  LONG QueryText(const Text& name, Text& text) const;
  // On failure, or for a value that is not a REG_DWORD, `value` is left unchanged.
  LONG QueryDword(const Text& name, DWORD& value) const;
  LONG SetText(const Text& name, const Text& text);
  LONG SetDword(const Text& name, DWORD value);
  LONG DeleteValue(const Text& name);

 private:
  HKEY key_ = nullptr;
};

// The whole data of a value (null `name`: the key's unnamed value) as the W function gives it,
// texts in UTF-16; asked again while the value grows. On failure `type` and `data` are unchanged.
LONG QueryValueData(HKEY key, const wchar_t* name, DWORD& type, std::vector<BYTE>& data);

// The predefined key of a root code of the registry commands (1 HKCR, 2 HKCC, 3 HKCU, 4 HKLM,
// 5 HKU); null for any other code.
HKEY RootKey(int root);

}  // namespace rt::win32
