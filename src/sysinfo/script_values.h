// WMI values as the hardware query's script language treats them: turned into text by its
// concatenation, read as numbers by its arithmetic, tested by its If. Each gives nothing
// (std::nullopt) where the language stops with a type mismatch, so that a caller can fail the
// whole reply as the script would.
#pragma once

#include <optional>

#include "runtime/text.h"
#include "runtime/wmi_value.h"

namespace korvane {

// The text `&` makes of the value: a text unchanged, a whole number in decimal digits, a boolean
// as True or False, a real in at most 15 (single: 7) significant digits, null as nothing.
std::optional<rt::Text> ConcatenatedText(const rt::WmiValue& value);

// round(value / divisor) as text: the quotient in floating point, the nearest whole number with
// an exact half going to the even neighbour. A null value gives the empty text (the script's
// arithmetic keeps null, and `&` makes nothing of it); a text must read as a number.
std::optional<rt::Text> RoundedQuotientText(const rt::WmiValue& value, double divisor);

// Whether `If value Then` takes the branch: a true boolean or a number other than 0; null does
// not.
std::optional<bool> IsTrue(const rt::WmiValue& value);

// A number as the script's language writes it: up to `digits` significant digits, trailing zeros
// dropped, exponent form (1E+15, 1.5E-05) for large and small magnitudes.
rt::Text ScriptNumberText(double value, int digits = 15);

}  // namespace korvane
