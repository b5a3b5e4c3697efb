// Conversions between the driver's UTF-8 protocol, Windows's UTF-16 and code-page bytes.
#pragma once

#include <string>
#include <string_view>

namespace kv {

inline constexpr unsigned kGbk = 936;

// Invalid input is replaced, never rejected: what the target shows is always printable.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view text);
std::string Encode(std::wstring_view text, unsigned codePage);
std::wstring Decode(std::string_view bytes, unsigned codePage);

std::string Hex(std::string_view bytes);
// Two hex digits a byte, upper or lower case; throws Failure on anything else.
std::string Unhex(std::string_view hex);

}  // namespace kv
