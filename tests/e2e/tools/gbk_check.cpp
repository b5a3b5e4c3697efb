// kvgbkcheck towide <GBK bytes in hex> | togbk <UTF-16 code units, four hex digits each>:
// converts with the runtime's GBK conversion (the real code page 936 of Windows) and prints the
// result in the same hex form, for the end-to-end checks of both directions.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "runtime/win32/gbk.h"

namespace {

int Digit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Groups of `width` hex digits as numbers; false for anything else.
bool ParseHex(const wchar_t* hex, int width, std::wstring& values) {
  const std::size_t length = std::wcslen(hex);
  if (length % static_cast<std::size_t>(width) != 0) return false;
  for (std::size_t at = 0; at < length; at += static_cast<std::size_t>(width)) {
    unsigned value = 0;
    for (int i = 0; i < width; ++i) {
      const int d = Digit(hex[at + static_cast<std::size_t>(i)]);
      if (d < 0) return false;
      value = value * 16 + static_cast<unsigned>(d);
    }
    values += static_cast<wchar_t>(value);
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const std::wstring direction = argv[1];
  std::wstring values;
  if (direction == L"towide") {
    if (!ParseHex(argv[2], 2, values)) return 2;
    rt::Text bytes;
    for (wchar_t v : values) bytes += static_cast<char>(v);
    for (wchar_t c : rt::win32::ToWide(bytes)) std::printf("%04X", static_cast<unsigned>(c));
  } else if (direction == L"togbk") {
    if (!ParseHex(argv[2], 4, values)) return 2;
    for (char b : rt::win32::ToGbk(values)) std::printf("%02X", static_cast<unsigned char>(b));
  } else {
    return 2;
  }
  std::printf("\n");
  return 0;
}
