// GBK (code page 936) texts to and from the UTF-16 of the W functions. The conversion names the
// code page itself, so it does not depend on the system's ANSI code page.
#pragma once

#include <windows.h>

#include <string>

#include "runtime/text.h"

namespace rt::win32 {

inline constexpr unsigned kGbkCodePage = 936;

// Every byte that begins no character of code page 936 (a lead byte without its trail byte, the
// last byte a lead byte, a code the page does not assign) becomes U+FFFD on its own; the bytes
// after it convert as they are. Zero bytes convert to zero characters.
std::wstring ToWide(const Text& text);
std::wstring ToWide(const char* text);
// A character that code page 936 cannot hold becomes "?", never a best-fit look-alike (an
// unpaired surrogate too). Zero characters convert to zero bytes.
Text ToGbk(const std::wstring& text);
Text ToGbk(const wchar_t* text, int length);
// The GBK form of `text` when code page 936 holds every character of it; otherwise false and
// `gbk` is left unchanged.
bool ToGbkExactly(const std::wstring& text, Text& gbk);
// A path of Windows as GBK without a "?" in place of a character: the path itself when code
// page 936 holds it, else its 8.3 short path (the file must exist) when the page holds that.
// Otherwise false and `gbk` is left unchanged.
bool ToGbkPath(const std::wstring& path, Text& gbk);

// The whole caption or contents of a window of this process; "" when it has none.
std::wstring WindowText(HWND window);

// The program's texts end lines with CR alone (and sometimes LF alone); Windows's message boxes
// and edit boxes break lines at CR LF. Every lone CR or LF becomes CR LF.
std::wstring WithCrLf(const std::wstring& text);

}  // namespace rt::win32
