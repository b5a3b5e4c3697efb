// Seeding and reading the registry of the prefix, through the ANSI functions the program uses:
// texts go in and come out as GBK bytes, so multi-strings and Chinese names are byte-exact.
#pragma once

#include <string>
#include <vector>

namespace kv {

// `key` is "HKCU\\Software\\..." (HKLM, HKCU, HKCR, HKU, HKCC or the long names), UTF-8.
// `type` is REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD or REG_BINARY; `data` holds
// the texts (one for each string of a multi-string), a number, or hex bytes for REG_BINARY.
// Data "hex:..." gives the exact bytes for any type. Creates the key.
void RegistrySet(const std::string& key, const std::string& name, const std::string& type,
                 const std::vector<std::string>& data);
// {type, hex, text | items | number}, or null when the key or value is missing.
std::string RegistryGetJson(const std::string& key, const std::string& name);
// Deletes a value, or with no name the key and everything under it; false when it was missing.
bool RegistryDelete(const std::string& key, const std::string* name);
// Names of the subkeys, or of the values; null when the key is missing.
std::string RegistryListJson(const std::string& key, bool values);

}  // namespace kv
