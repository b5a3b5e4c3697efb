// An in-memory registry for tests: typed values, key and value names case-insensitive as in
// Windows, a key's values enumerated in the order they were made (as Windows does; Wine goes by
// name), writes that a test can refuse, and the open key handles counted.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "runtime/headless/call_log.h"
#include "runtime/registry.h"

namespace rt::headless {

struct RegistryValue {
  std::uint32_t type = kRegSz;
  ByteArray data;
};

// Logs (LogCallsTo) the number values written and the values deleted by path.
class HeadlessRegistry final : public Registry, public LogsCalls {
 public:
  // --- Seeding and reading (keys are full paths without root, e.g. "SYSTEM\\Foo") -----------
  void SetValue(int root, const Text& key, const Text& name, RegistryValue value);
  void SetString(int root, const Text& key, const Text& name, const Text& text);
  void SetMultiString(int root, const Text& key, const Text& name, const std::vector<Text>& strings);
  void SetNumber(int root, const Text& key, const Text& name, std::uint32_t number);
  void CreateKey(int root, const Text& key);
  // Removes the key, its values and every key below it.
  void DeleteKey(int root, const Text& key);
  // Writes under this key (and its subkeys) are refused, as for a key the user may not change.
  void DenyWrites(int root, const Text& key);
  // Writes of this one value are refused.
  void DenyWrites(int root, const Text& key, const Text& name);
  // Runs at every RegQueryValueExA, before it reads (to change a value between two queries).
  void BeforeEachQuery(std::function<void()> hook);
  std::optional<RegistryValue> Value(int root, const Text& key, const Text& name);
  // Every value write the program made or tried, refused ones too, in order: the root's code, the
  // key path and the value name, joined by backslashes, in lower case ("3\\control panel\\desktop\\x").
  std::vector<Text> Writes();

  // --- Registry ------------------------------------------------------------------------------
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
  long RegSetValueExA(RegKey key, const char* valueName, std::uint32_t reserved,
                      std::uint32_t type, const std::uint8_t* data, std::uint32_t size) override;
  long RegCloseKey(RegKey key) override;
  long RegOpenKeyA(RegKey key, const char* subKey, RegKey* result) override;
  // A name that does not fit gives ERROR_MORE_DATA and leaves the name size as it was.
  long RegEnumValueA(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameSize,
                     std::uint32_t* reserved, std::uint32_t* type, std::uint8_t* data,
                     std::uint32_t* dataSize) override;

  // Key handles still open (a routine that leaks one is at fault).
  int OpenKeyCount();

 private:
  struct Key {
    std::map<Text, std::pair<Text, RegistryValue>> values;  // folded name -> (name, value)
    std::vector<Text> order;  // folded names, in the order the values were made
    // Makes or replaces a value; a replaced value keeps its first name unless `rename`.
    void Put(const Text& name, RegistryValue value, bool rename);
    bool Erase(const Text& name);
  };
  struct OpenKey {
    Text path;  // folded "root\\path"
    std::uint32_t access;
  };
  static Text KeyPath(int root, const Text& key);
  static void SplitPath(const Text& path, Text& key, Text& name);
  bool WritesDenied(const Text& keyPath, const Text& name);
  std::optional<RegistryValue> Find(const Text& keyPath, const Text& name);
  bool Store(const Text& keyPath, const Text& name, RegistryValue value);
  std::optional<Text> RootOf(RegKey key);

  std::recursive_mutex mutex_;
  std::map<Text, Key> keys_;  // folded "root\\path"
  std::set<Text> denied_;
  std::set<std::pair<Text, Text>> deniedValues_;  // folded key path and value name
  std::function<void()> beforeQuery_;
  std::vector<Text> writes_;
  std::map<RegKey, OpenKey> open_;
  RegKey nextHandle_ = 0x1000;
};

}  // namespace rt::headless
