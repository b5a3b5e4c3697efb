// The driver's line protocol: commands are words and JSON string literals separated by blanks,
// answers are one JSON object a line. Texts are UTF-8 on both sides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv::json {

// A JSON string literal of UTF-8 (or UTF-16) text.
std::string Quote(std::string_view utf8);
std::string Quote(std::wstring_view text);
inline std::string Bool(bool b) { return b ? "true" : "false"; }
inline std::string Int(long long n) { return std::to_string(n); }
inline constexpr std::string_view kNull = "null";

// Each element is already JSON.
std::string Array(const std::vector<std::string>& values);
template <class T, class F>
std::string ArrayOf(const std::vector<T>& items, F toJson) {
  std::vector<std::string> values;
  values.reserve(items.size());
  for (const T& item : items) values.push_back(toJson(item));
  return Array(values);
}

// An object built member by member, in order; each value is already JSON.
class Object {
 public:
  Object& Add(std::string_view key, std::string_view value);
  std::string Str() const { return body_ + "}"; }

 private:
  std::string body_ = "{";
};

// Splits a command line into its words: a run of non-blank characters, or a JSON string literal
// (which may hold blanks and escapes). Throws Failure on an unterminated or malformed literal.
std::vector<std::string> SplitWords(std::string_view line);

}  // namespace kv::json
