// A typed value as the record file and the grid cells hold it: a text, an integer or a block of
// bytes. The program takes most values as texts; a value of another type is then a run-time error.
#pragma once

#include <cstdint>
#include <variant>

#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace rt {

using Value = std::variant<Text, std::int64_t, ByteArray>;

inline bool IsText(const Value& value) { return std::holds_alternative<Text>(value); }

// The value taken as a text: run-time error 5 (kErrorWrongValueType) when it is not one.
inline const Text& ValueText(const Value& value) {
  const Text* text = std::get_if<Text>(&value);
  if (text == nullptr) RaiseRuntimeError(kErrorWrongValueType);
  return *text;
}

// How the value reads when shown: a text as it is, an integer in decimal, bytes as pairs of
// upper-case hexadecimal digits.
Text ValueDisplayText(const Value& value);

}  // namespace rt
