// GBK (code page 936) texts to and from the UTF-16 of the W functions. The conversion names the
// code page itself, so it does not depend on the system's ANSI code page.
#pragma once

#include <windows.h>

#include <string>

#include "runtime/text.h"

namespace rt::win32 {

inline constexpr unsigned kGbkCodePage = 936;

// A byte that is not valid GBK becomes the replacement character; nothing is dropped silently.
std::wstring ToWide(const Text& text);
std::wstring ToWide(const char* text);
// A character GBK cannot hold becomes "?".
Text ToGbk(const std::wstring& text);
Text ToGbk(const wchar_t* text, int length);

// The whole caption or contents of a window of this process; "" when it has none.
std::wstring WindowText(HWND window);

// The program's texts end lines with CR alone (and sometimes LF alone); Windows's message boxes
// and edit boxes break lines at CR LF. Every lone CR or LF becomes CR LF.
std::wstring WithCrLf(const std::wstring& text);

}  // namespace rt::win32
