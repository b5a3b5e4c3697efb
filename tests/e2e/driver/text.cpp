/*
 * Converts between UTF-16 and bytes of a given code page, and between bytes and hex text. The
 * public conversions only choose the code page; two private helpers do the work, calling the
 * Windows function once to measure and once to fill a string of that size.
 */
#include "text.h"

#include <windows.h>

#include "failure.h"

namespace kv {
namespace {

std::wstring ToWide(std::string_view bytes, UINT codePage) {
  // Windows treats a zero length as an error, so empty input is answered here.
  if (bytes.empty()) return {};
  // The explicit length lets embedded NULs through and keeps a terminator out of the count.
  int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::string FromWide(std::wstring_view text, UINT codePage) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

}  // namespace

std::wstring Widen(std::string_view utf8) { return ToWide(utf8, CP_UTF8); }
std::string Narrow(std::wstring_view text) { return FromWide(text, CP_UTF8); }
std::string Encode(std::wstring_view text, unsigned codePage) { return FromWide(text, codePage); }
std::wstring Decode(std::string_view bytes, unsigned codePage) { return ToWide(bytes, codePage); }

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that the shift gives an index from 0 to 15: byte 0xE4 gives 14 and 4, "e4".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string Unhex(std::string_view hex) {
  auto digit = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw Failure("not a hex digit in \"" + std::string(hex) + "\"");
  };
  // An even length keeps hex[i + 1] in range in the loop below.
  if (hex.size() % 2 != 0) throw Failure("odd number of hex digits in \"" + std::string(hex) + "\"");
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    out += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
  }
  return out;
}

}  // namespace kv
