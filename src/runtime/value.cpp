/*
 * Turns each kind of Value into text for showing, without raising a run-time error.
 */
#include "runtime/value.h"

namespace rt {

Text ValueDisplayText(const Value& value) {
  if (const Text* text = std::get_if<Text>(&value)) return *text;
  if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) return ToText(*number);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  Text out;
  for (std::uint8_t byte : std::get<ByteArray>(value)) {
    // High half first: byte 0x1F becomes "1F".
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}

}  // namespace rt
