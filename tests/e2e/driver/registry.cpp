#include "registry.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "failure.h"
#include "json.h"
#include "text.h"

namespace kv {
namespace {

// Owns one opened key and closes it on scope exit. Copying is deleted because two owners would
// close the same handle. After a failed open the handle is still null and nothing is closed.
class Key {
 public:
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// Names and texts reach the W functions, so that what the driver writes and reads is the same
// characters whatever the prefix's ANSI code page; texts are given as GBK bytes ("hex") as the
// program's A functions see them on a system whose code page is 936.
struct KeyPath {
  HKEY root;
  std::wstring subKey;
};

KeyPath ParseKey(const std::string& key) {
  static const struct {
    const char* name;
    HKEY root;
  } kRoots[] = {
      {"HKLM", HKEY_LOCAL_MACHINE}, {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
      {"HKCU", HKEY_CURRENT_USER},  {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
      {"HKCR", HKEY_CLASSES_ROOT},  {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
      {"HKU", HKEY_USERS},          {"HKEY_USERS", HKEY_USERS},
      {"HKCC", HKEY_CURRENT_CONFIG}, {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
  };
  size_t slash = key.find('\\');
  std::string rootName = key.substr(0, slash);
  for (const auto& root : kRoots) {
    if (_stricmp(rootName.c_str(), root.name) == 0) {
      std::string rest = slash == std::string::npos ? "" : key.substr(slash + 1);
      return {root.root, Widen(rest)};
    }
  }
  throw Failure("unknown registry root in \"" + key + "\"");
}


const struct {
  const char* name;
  DWORD type;
} kTypes[] = {
    {"REG_NONE", REG_NONE},          {"REG_SZ", REG_SZ},       {"REG_EXPAND_SZ", REG_EXPAND_SZ},
    {"REG_BINARY", REG_BINARY},      {"REG_DWORD", REG_DWORD}, {"REG_MULTI_SZ", REG_MULTI_SZ},
    {"REG_QWORD", REG_QWORD},
};

// Unlike root names, type names must match exactly, case included.
DWORD ParseType(const std::string& name) {
  for (const auto& t : kTypes) {
    if (name == t.name) return t.type;
  }
  throw Failure("unknown registry type " + name);
}

// A type outside the table comes back as its decimal number, which ParseType does not accept.
std::string TypeName(DWORD type) {
  for (const auto& t : kTypes) {
    if (type == t.type) return t.name;
  }
  return std::to_string(type);
}

unsigned long long ParseNumber(const std::string& text) {
  char* end = nullptr;
  // Base 0 lets the prefix choose the radix: "0x10" is 16, "010" is 8 and "10" is 10.
  unsigned long long n = std::strtoull(text.c_str(), &end, 0);
  // Empty text needs its own test, because strtoull then stops at the terminator just as it does
  // after a full number.
  if (text.empty() || *end) throw Failure("not a number: " + text);
  return n;
}

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

std::string WideBytes(const std::wstring& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// The data as RegSetValueExW takes it: texts in UTF-16 ("hex:" bytes of a text type read as GBK).
std::string ValueBytes(DWORD type, const std::vector<std::string>& data) {
  if (data.size() == 1 && data[0].rfind("hex:", 0) == 0) {
    const std::string bytes = Unhex(data[0].substr(4));
    return IsText(type) ? WideBytes(Decode(bytes, kGbk)) : bytes;
  }
  auto one = [&]() -> const std::string& {
    if (data.size() != 1) throw Failure(TypeName(type) + " takes one datum");
    return data[0];
  };
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return WideBytes(Widen(one()) + L'\0');
    case REG_MULTI_SZ: {
      std::wstring text;
      for (const std::string& s : data) text += Widen(s) + L'\0';
      return WideBytes(text + L'\0');
    }
    case REG_DWORD: {
      auto n = static_cast<DWORD>(ParseNumber(one()));
      return std::string(reinterpret_cast<const char*>(&n), sizeof n);
    }
    case REG_QWORD: {
      unsigned long long n = ParseNumber(one());
      return std::string(reinterpret_cast<const char*>(&n), sizeof n);
    }
    default: return Unhex(one());
  }
}

[[noreturn]] void Refused(const char* what, const std::string& key, LONG code) {
  throw Failure(std::string(what) + " " + key + ": error " + std::to_string(code));
}

}  // namespace

void RegistrySet(const std::string& key, const std::string& name, const std::string& type,
                 const std::vector<std::string>& data) {
  KeyPath path = ParseKey(key);
  DWORD valueType = ParseType(type);
  std::string bytes = ValueBytes(valueType, data);
  Key k;
  LONG rc = RegCreateKeyExW(path.root, path.subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, k.Out(), nullptr);
  if (rc != ERROR_SUCCESS) Refused("cannot create", key, rc);
  rc = RegSetValueExW(k.Get(), Widen(name).c_str(), 0, valueType,
                      reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  if (rc != ERROR_SUCCESS) Refused("cannot write a value of", key, rc);
}

std::string RegistryGetJson(const std::string& key, const std::string& name) {
  KeyPath path = ParseKey(key);
  Key k;
  if (RegOpenKeyExW(path.root, path.subKey.c_str(), 0, KEY_QUERY_VALUE, k.Out()) != ERROR_SUCCESS)
    return std::string(json::kNull);
  const std::wstring wideName = Widen(name);
  DWORD type = 0, size = 0;
  LONG rc = RegQueryValueExW(k.Get(), wideName.c_str(), nullptr, &type, nullptr, &size);
  if (rc == ERROR_FILE_NOT_FOUND) return std::string(json::kNull);
  if (rc != ERROR_SUCCESS) Refused("cannot read a value of", key, rc);
  std::string bytes(size, '\0');
  rc = RegQueryValueExW(k.Get(), wideName.c_str(), nullptr, &type,
                        reinterpret_cast<BYTE*>(bytes.data()), &size);
  if (rc != ERROR_SUCCESS) Refused("cannot read a value of", key, rc);
  bytes.resize(size);
  std::wstring text;
  if (IsText(type)) {
    text.assign(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    bytes = Encode(text, kGbk);
  }

  json::Object value;
  value.Add("type", json::Quote(TypeName(type))).Add("hex", json::Quote(Hex(bytes)));
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      value.Add("text", json::Quote(Narrow(std::wstring_view(text.c_str()))));
      break;
    case REG_MULTI_SZ: {
      std::vector<std::string> items;
      for (size_t at = 0; at < text.size() && text[at] != L'\0';) {
        size_t end = text.find(L'\0', at);
        if (end == std::wstring::npos) end = text.size();
        items.push_back(json::Quote(Narrow(std::wstring_view(text).substr(at, end - at))));
        at = end + 1;
      }
      value.Add("items", json::Array(items));
      break;
    }
    case REG_DWORD:
    case REG_QWORD:
      if (bytes.size() == 4 || bytes.size() == 8) {
        unsigned long long n = 0;
        std::memcpy(&n, bytes.data(), bytes.size());
        value.Add("number", json::Int(static_cast<long long>(n)));
      }
      break;
  }
  return value.Str();
}

bool RegistryDelete(const std::string& key, const std::string* name) {
  KeyPath path = ParseKey(key);
  if (name) {
    Key k;
    if (RegOpenKeyExW(path.root, path.subKey.c_str(), 0, KEY_SET_VALUE, k.Out()) != ERROR_SUCCESS)
      return false;
    return RegDeleteValueW(k.Get(), Widen(*name).c_str()) == ERROR_SUCCESS;
  }
  if (path.subKey.empty()) throw Failure("will not delete a registry root");
  LONG rc = RegDeleteTreeW(path.root, path.subKey.c_str());
  if (rc == ERROR_FILE_NOT_FOUND) return false;
  if (rc != ERROR_SUCCESS) Refused("cannot delete", key, rc);
  RegDeleteKeyW(path.root, path.subKey.c_str());
  return true;
}

std::string RegistryListJson(const std::string& key, bool values) {
  KeyPath path = ParseKey(key);
  Key k;
  if (RegOpenKeyExW(path.root, path.subKey.c_str(), 0, KEY_READ, k.Out()) != ERROR_SUCCESS)
    return std::string(json::kNull);
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[16384];
    DWORD size = sizeof name / sizeof name[0];
    LONG rc = values ? RegEnumValueW(k.Get(), i, name, &size, nullptr, nullptr, nullptr, nullptr)
                     : RegEnumKeyExW(k.Get(), i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS) break;
    names.push_back(json::Quote(Narrow(std::wstring_view(name, size))));
  }
  return json::Array(names);
}

}  // namespace kv
