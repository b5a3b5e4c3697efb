/*
 * Converts WMI values by the rules of a script language, for text, rounded division and
 * conditions. Arithmetic and conditions share NumberOf, which keeps null apart from a type
 * mismatch: a null still yields a result, a mismatch yields nullopt. Reals and quotients are both
 * written by ScriptNumberText.
 */
#include "sysinfo/script_values.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvane {
namespace {

using rt::Text;
using rt::WmiValue;

// A text read as a number: blanks around a decimal number with an optional sign, fraction and
// exponent. Anything else, the empty text included, is a type mismatch.
std::optional<double> TextNumber(const Text& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == Text::npos) return std::nullopt;
  std::size_t last = text.find_last_not_of(' ');
  Text number = text.substr(first, last - first + 1);
  std::size_t at = 0;
  // The trimmed text has at least one character here, so the index is valid.
  if (number[at] == '+' || number[at] == '-') ++at;
  bool digits = false;
  while (at < number.size() && number[at] >= '0' && number[at] <= '9') ++at, digits = true;
  if (at < number.size() && number[at] == '.') {
    ++at;
    while (at < number.size() && number[at] >= '0' && number[at] <= '9') ++at, digits = true;
  }
  // At least one digit is needed on either side of the point: "5." and ".5" pass, "." and "+" do
  // not.
  if (!digits) return std::nullopt;
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    ++at;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    bool exponent = false;
    while (at < number.size() && number[at] >= '0' && number[at] <= '9') ++at, exponent = true;
    if (!exponent) return std::nullopt;
  }
  // Refuses leftovers such as "12 3" or "0x1F"; strtod alone would take a leading part or read
  // hexadecimal.
  if (at != number.size()) return std::nullopt;
  errno = 0;
  double value = std::strtod(number.c_str(), nullptr);
  // ERANGE can also report underflow, which is accepted as the tiny or zero result; only an
  // infinite one fails.
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;  // an overflow
  return value;
}

// The value as a number: nothing for a type mismatch, a null for null.
struct Number {
  bool valid = false;
  bool null = false;
  double value = 0;
};

Number NumberOf(const WmiValue& value) {
  switch (value.type) {
    case WmiValue::Type::Null: return {true, true};
    case WmiValue::Type::Integer: return {true, false, static_cast<double>(value.integer)};
    // True counts as -1 in arithmetic, not 1.
    case WmiValue::Type::Boolean: return {true, false, value.boolean ? -1.0 : 0.0};
    case WmiValue::Type::Real32:
    case WmiValue::Type::Real64: return {true, false, value.real};
    case WmiValue::Type::Text:
      if (std::optional<double> number = TextNumber(value.text)) return {true, false, *number};
      return {};
    case WmiValue::Type::Other: return {};
  }
  return {};
}

// The nearest whole number, an exact half going to the even neighbour, whatever rounding mode the
// floating-point unit is in.
double RoundHalfEven(double value) {
  // Floor leaves a fraction from 0 up to 1 for negatives too: 2.5 stays 2, 3.5 becomes 4, and -2.5
  // floors to -3, which is odd, so it becomes -2.
  double whole = std::floor(value);
  double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  return whole;
}

}  // namespace

Text ScriptNumberText(double value, int digits) {
  if (value == 0) return "0";  // negative zero too
  // With 15 digits the longest result is 22 characters, sign and three-digit exponent included; a
  // caller asking for many more digits would get a cut text.
  char text[40];
  std::snprintf(text, sizeof text, "%.*G", digits, value);
  return text;
}

std::optional<Text> ConcatenatedText(const WmiValue& value) {
  switch (value.type) {
    case WmiValue::Type::Null: return Text();
    case WmiValue::Type::Text: return value.text;
    case WmiValue::Type::Integer: return rt::ToText(static_cast<long long>(value.integer));
    case WmiValue::Type::Boolean: return Text(value.boolean ? "True" : "False");
    // Seven digits hide the noise of widening a float to double: 0.1f prints as 0.1.
    case WmiValue::Type::Real32: return ScriptNumberText(value.real, 7);
    case WmiValue::Type::Real64: return ScriptNumberText(value.real, 15);
    case WmiValue::Type::Other: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Text> RoundedQuotientText(const WmiValue& value, double divisor) {
  Number number = NumberOf(value);
  if (!number.valid) return std::nullopt;
  // Null is a success with empty text, so the caller still writes its label and unit.
  if (number.null) return Text();
  return ScriptNumberText(RoundHalfEven(number.value / divisor));
}

std::optional<bool> IsTrue(const WmiValue& value) {
  // The words are tried before the numeric reading, which would reject them; other texts must be
  // numbers, so "2" is true, "0" false and the empty text a mismatch.
  if (value.type == WmiValue::Type::Text) {
    if (rt::SameWmiName(value.text, "True")) return true;
    if (rt::SameWmiName(value.text, "False")) return false;
  }
  Number number = NumberOf(value);
  if (!number.valid) return std::nullopt;
  return !number.null && number.value != 0;
}

}  // namespace korvane
