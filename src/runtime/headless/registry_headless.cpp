#include "runtime/headless/registry_headless.h"

#include <algorithm>
#include <cstring>

namespace rt::headless {
namespace {

Text Fold(const Text& text) { return FoldTextCase(text); }

// A string value's data: the text up to its first zero byte, then the terminating zero.
ByteArray StringData(const Text& text) {
  ByteArray data = TextToBytes(TextBeforeZero(text));
  data.push_back(0);
  return data;
}

}  // namespace

Text HeadlessRegistry::KeyPath(int root, const Text& key) {
  Text path = ToText(root) + "\\" + key;
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return Fold(path);
}

void HeadlessRegistry::SplitPath(const Text& path, Text& key, Text& name) {
  int slash = FindTextLast(path, "\\");
  if (slash < 0) {
    key.clear();
    name = path;
    return;
  }
  // The arithmetic takes positions as counted from 1: A\B\C has its last backslash at 4, so the
  // key is the first 3 characters and the name starts at 5 with length 5 - 4 = 1. A path that ends
  // in a backslash gives an empty name, which is the key's default value.
  key = TextLeft(path, slash - 1);
  name = TextMiddle(path, slash + 1, TextLength(path) - slash);
}

void HeadlessRegistry::Key::Put(const Text& name, RegistryValue value, bool rename) {
  const Text folded = Fold(name);
  auto it = values.find(folded);
  if (it == values.end()) {
    // A new name goes to the end; an overwritten one keeps its place, so the indexes RegEnumValueA
    // uses do not shift.
    order.push_back(folded);
    values.emplace(folded, std::pair{name, std::move(value)});
    return;
  }
  // Without rename the first spelling stays: storing "path" over "Path" changes the data but is
  // still listed as "Path".
  if (rename) it->second.first = name;
  it->second.second = std::move(value);
}

bool HeadlessRegistry::Key::Erase(const Text& name) {
  const Text folded = Fold(name);
  if (values.erase(folded) == 0) return false;
  // The order must lose the name too, or RegEnumValueA would look up a value that is gone and at()
  // would throw.
  std::erase(order, folded);
  return true;
}

void HeadlessRegistry::SetValue(int root, const Text& key, const Text& name, RegistryValue value) {
  std::lock_guard lock(mutex_);
  Text path = KeyPath(root, key);
  keys_[path].Put(name, std::move(value), true);
  // Every ancestor exists too.
  for (int at = FindTextLast(path, "\\"); at > 0; at = FindTextLast(path, "\\", at - 1)) {
    // Indexing makes an empty key where there is none and leaves an existing one alone. A value in
    // 7\A\B so also makes 7\A and 7, which RegOpenKeyExA can then open.
    keys_[TextLeft(path, at - 1)];
  }
}

void HeadlessRegistry::SetString(int root, const Text& key, const Text& name, const Text& text) {
  SetValue(root, key, name, {kRegSz, StringData(text)});
}

void HeadlessRegistry::SetMultiString(int root, const Text& key, const Text& name,
                                    const std::vector<Text>& strings) {
  ByteArray data;
  for (const Text& s : strings) {
    ByteArray part = StringData(s);
    data.insert(data.end(), part.begin(), part.end());
  }
  // One more zero closes the list: "a" and "b" are stored as a 0 b 0 0, and an empty list as a
  // single zero.
  data.push_back(0);
  SetValue(root, key, name, {kRegMultiSz, data});
}

void HeadlessRegistry::SetNumber(int root, const Text& key, const Text& name, std::uint32_t number) {
  ByteArray data(4);
  // Copied in the machine's own byte order, just as ReadRegistryNumber copies it back.
  std::memcpy(data.data(), &number, 4);
  SetValue(root, key, name, {kRegDword, data});
}

void HeadlessRegistry::CreateKey(int root, const Text& key) {
  std::lock_guard lock(mutex_);
  // Makes this one key; unlike SetValue it adds no ancestors.
  keys_[KeyPath(root, key)];
}

void HeadlessRegistry::DeleteKey(int root, const Text& key) {
  std::lock_guard lock(mutex_);
  const Text path = KeyPath(root, key);
  std::erase_if(keys_, [&](const auto& entry) {
    const Text& k = entry.first;
    // Takes the key and everything below it. The backslash test keeps siblings with the same
    // beginning: deleting 7\A removes 7\A\B but not 7\AB. Open handles are not closed by this.
    return k == path || (k.size() > path.size() && k.compare(0, path.size(), path) == 0 &&
                         k[path.size()] == '\\');
  });
}

void HeadlessRegistry::DenyWrites(int root, const Text& key) {
  std::lock_guard lock(mutex_);
  // Covers the key and every key below it, including ones made later, since WritesDenied compares
  // paths at each write.
  denied_.insert(KeyPath(root, key));
}

void HeadlessRegistry::DenyWrites(int root, const Text& key, const Text& name) {
  std::lock_guard lock(mutex_);
  deniedValues_.insert({KeyPath(root, key), Fold(name)});
}

void HeadlessRegistry::BeforeEachQuery(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  beforeQuery_ = std::move(hook);
}

bool HeadlessRegistry::WritesDenied(const Text& keyPath, const Text& name) {
  // A denial by name holds for that value in that one key, not in the keys below it.
  if (deniedValues_.count({keyPath, Fold(name)}) != 0) return true;
  for (const Text& d : denied_) {
    // As in DeleteKey, the prefix must end at a backslash, so denying 7\A leaves 7\AB writable.
    if (keyPath == d || (keyPath.size() > d.size() && keyPath.compare(0, d.size(), d) == 0 &&
                         keyPath[d.size()] == '\\')) {
      return true;
    }
  }
  return false;
}

std::optional<RegistryValue> HeadlessRegistry::Value(int root, const Text& key, const Text& name) {
  std::lock_guard lock(mutex_);
  return Find(KeyPath(root, key), name);
}

std::optional<RegistryValue> HeadlessRegistry::Find(const Text& keyPath, const Text& name) {
  auto key = keys_.find(keyPath);
  if (key == keys_.end()) return std::nullopt;
  auto value = key->second.values.find(Fold(name));
  if (value == key->second.values.end()) return std::nullopt;
  // Returns a copy, so the result stays usable after the value is changed or removed.
  return value->second.second;
}

bool HeadlessRegistry::Store(const Text& keyPath, const Text& name, RegistryValue value) {
  writes_.push_back(keyPath + "\\" + Fold(name));
  if (WritesDenied(keyPath, name)) return false;
  keys_[keyPath].Put(name, std::move(value), false);
  return true;
}

std::vector<Text> HeadlessRegistry::Writes() {
  std::lock_guard lock(mutex_);
  return writes_;
}

bool HeadlessRegistry::RegistryItemExists(int root, const Text& path) {
  std::lock_guard lock(mutex_);
  Text key, name;
  SplitPath(path, key, name);
  return Find(KeyPath(root, key), name).has_value();
}

Text HeadlessRegistry::ReadRegistryText(int root, const Text& path) {
  std::lock_guard lock(mutex_);
  Text key, name;
  SplitPath(path, key, name);
  auto value = Find(KeyPath(root, key), name);
  if (!value) return {};
  // A missing value and one of a type without text both read as an empty text.
  if (value->type == kRegSz || value->type == kRegExpandSz || value->type == kRegMultiSz) {
    return ToText(value->data);
  }
  return {};
}

int HeadlessRegistry::ReadRegistryNumber(int root, const Text& path) {
  std::lock_guard lock(mutex_);
  Text key, name;
  SplitPath(path, key, name);
  auto value = Find(KeyPath(root, key), name);
  // A missing value, another type or data shorter than 4 bytes reads as 0, the same as a stored 0;
  // RegistryItemExists tells a missing value apart.
  if (!value || value->type != kRegDword || value->data.size() < 4) return 0;
  std::int32_t number = 0;
  std::memcpy(&number, value->data.data(), 4);
  return number;
}

bool HeadlessRegistry::WriteRegistryValue(int root, const Text& path, const Text& value) {
  Text key, name;
  SplitPath(path, key, name);
  // No lock is taken here: the overload locks mutex_, and locking it twice on one thread would not
  // work.
  return WriteRegistryValue(root, key, name, value);
}

bool HeadlessRegistry::WriteRegistryValue(int root, const Text& key, const Text& name,
                                          const Text& value) {
  std::lock_guard lock(mutex_);
  return Store(KeyPath(root, key), name, {kRegSz, StringData(value)});
}

bool HeadlessRegistry::DeleteRegistryValue(int root, const Text& path) {
  Text key, name;
  SplitPath(path, key, name);
  Log("DeleteRegistryValue " + name);
  return DeleteRegistryValue(root, key, name);
}

bool HeadlessRegistry::DeleteRegistryValue(int root, const Text& key, const Text& name) {
  std::lock_guard lock(mutex_);
  const Text keyPath = KeyPath(root, key);
  auto it = keys_.find(keyPath);
  // A missing key, a denied write and an absent value all give the same false.
  if (it == keys_.end() || WritesDenied(keyPath, name)) return false;
  return it->second.Erase(name);
}

bool HeadlessRegistry::WriteRegistryValue(int root, const Text& path, int value) {
  std::lock_guard lock(mutex_);
  Text key, name;
  SplitPath(path, key, name);
  Log("WriteRegistryValue " + name);
  ByteArray data(4);
  std::memcpy(data.data(), &value, 4);
  return Store(KeyPath(root, key), name, {kRegDword, data});
}

// Gives the folded path a handle stands for. A predefined root becomes the same root number that
// KeyPath puts first, so handles and root-and-path calls meet in the same entries; other handles
// must be in open_.
std::optional<Text> HeadlessRegistry::RootOf(RegKey key) {
  switch (key) {
    case kHkeyClassesRoot: return ToText(kClassesRoot);
    case kHkeyCurrentUser: return ToText(kCurrentUser);
    case kHkeyLocalMachine: return ToText(kLocalMachine);
    case kHkeyUsers: return ToText(kUsers);
    case kHkeyCurrentConfig: return ToText(kCurrentConfig);
    default: break;
  }
  auto it = open_.find(key);
  if (it == open_.end()) return std::nullopt;
  return it->second.path;
}

long HeadlessRegistry::RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options,
                                   std::uint32_t access, RegKey* result) {
  std::lock_guard lock(mutex_);
  auto base = RootOf(key);
  if (!base) return kErrorInvalidHandle;
  Text path = *base;
  // The base path is folded already, so just the subkey needs it. A null or empty subkey opens the
  // base key again under a new handle.
  if (subKey != nullptr && *subKey != '\0') path += "\\" + Fold(subKey);
  while (!path.empty() && path.back() == '\\') path.pop_back();
  // Opening does not create: the key must be in the map.
  if (keys_.count(path) == 0) return kErrorFileNotFound;
  RegKey handle = nextHandle_++;
  // The access is stored without a check here; the query, set and enumerate calls test it later.
  open_[handle] = {path, access};
  if (result != nullptr) *result = handle;
  return kErrorSuccess;
}

long HeadlessRegistry::RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* reserved,
                                      std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) {
  std::function<void()> hook;
  {
    std::lock_guard lock(mutex_);
    // Copied and run with the lock released, so the hook may change the registry, for example let
    // a value grow between a caller's size query and its data query. Everything is looked up after
    // the hook and therefore sees the change.
    hook = beforeQuery_;
  }
  if (hook) hook();
  std::lock_guard lock(mutex_);
  auto it = open_.find(key);
  if (it == open_.end()) return kErrorInvalidHandle;
  if ((it->second.access & kKeyQueryValue) == 0) return kErrorAccessDenied;
  if (data != nullptr && size == nullptr) return 87;  // ERROR_INVALID_PARAMETER
  auto value = Find(it->second.path, valueName == nullptr ? "" : valueName);
  if (!value) return kErrorFileNotFound;
  if (type != nullptr) *type = value->type;
  auto needed = static_cast<std::uint32_t>(value->data.size());
  if (size == nullptr) return kErrorSuccess;
  // With a value of 10 bytes and room for 4, the caller gets size 10 and kErrorMoreData and its
  // buffer stays untouched, though the type is already filled in. A null buffer asks for the size
  // alone and succeeds.
  if (data != nullptr && *size < needed) {
    *size = needed;
    return kErrorMoreData;
  }
  if (data != nullptr) std::memcpy(data, value->data.data(), needed);
  *size = needed;
  return kErrorSuccess;
}

long HeadlessRegistry::RegSetValueExA(RegKey key, const char* valueName, std::uint32_t reserved,
                                    std::uint32_t type, const std::uint8_t* data,
                                    std::uint32_t size) {
  std::lock_guard lock(mutex_);
  auto it = open_.find(key);
  if (it == open_.end()) return kErrorInvalidHandle;
  if ((it->second.access & kKeySetValue) == 0) return kErrorAccessDenied;
  // Null data stores an empty value whatever the size says.
  ByteArray bytes(data, data + (data == nullptr ? 0 : size));
  return Store(it->second.path, valueName == nullptr ? "" : valueName, {type, bytes})
             ? kErrorSuccess
             : kErrorAccessDenied;
}

long HeadlessRegistry::RegCloseKey(RegKey key) {
  std::lock_guard lock(mutex_);
  // The handle is forgotten, so closing it a second time gives kErrorInvalidHandle.
  return open_.erase(key) != 0 ? kErrorSuccess : kErrorInvalidHandle;
}

long HeadlessRegistry::RegOpenKeyA(RegKey key, const char* subKey, RegKey* result) {
  // Asks for both query and set access, so the handle serves to read and to write.
  return RegOpenKeyExA(key, subKey, 0, kKeyQueryValue | kKeySetValue, result);
}

long HeadlessRegistry::RegEnumValueA(RegKey key, std::uint32_t index, char* name,
                                     std::uint32_t* nameSize, std::uint32_t* reserved,
                                     std::uint32_t* type, std::uint8_t* data,
                                     std::uint32_t* dataSize) {
  std::lock_guard lock(mutex_);
  auto open = open_.find(key);
  if (open == open_.end()) return kErrorInvalidHandle;
  if ((open->second.access & kKeyQueryValue) == 0) return kErrorAccessDenied;
  if (name == nullptr || nameSize == nullptr || (data != nullptr && dataSize == nullptr)) {
    return 87;  // ERROR_INVALID_PARAMETER
  }
  auto found = keys_.find(open->second.path);
  // The handle outlives its key: after DeleteKey it is still in open_, but there is nothing to
  // list.
  if (found == keys_.end()) return kErrorInvalidHandle;
  const Key& k = found->second;
  if (index >= k.order.size()) return kErrorNoMoreItems;
  // The index counts in the order of adding, and the name has the spelling kept by Put. These are
  // references into the map, valid while the lock is held.
  const auto& [shownName, value] = k.values.at(k.order[index]);
  // On the way in the size includes the terminating zero, on the way out it does not: a name of 5
  // characters needs a size of at least 6 and comes back as 5.
  if (shownName.size() >= *nameSize) return kErrorMoreData;
  const auto needed = static_cast<std::uint32_t>(value.data.size());
  // Tested before the name is copied, so a buffer that is too small changes nothing but the data
  // size.
  if (data != nullptr && *dataSize < needed) {
    *dataSize = needed;
    return kErrorMoreData;
  }
  std::memcpy(name, shownName.c_str(), shownName.size() + 1);
  *nameSize = static_cast<std::uint32_t>(shownName.size());
  if (type != nullptr) *type = value.type;
  if (data != nullptr && needed > 0) std::memcpy(data, value.data.data(), needed);
  if (dataSize != nullptr) *dataSize = needed;
  return kErrorSuccess;
}

int HeadlessRegistry::OpenKeyCount() {
  std::lock_guard lock(mutex_);
  // Each successful open adds one and each successful close removes one, so 0 means that no handle
  // was left open.
  return static_cast<int>(open_.size());
}

}  // namespace rt::headless
