/*
 * Builds one message from the place and, for a std::exception, its what() text, then shows it;
 * failures here are swallowed.
 */
#include "runtime/win32/fault.h"

#include <windows.h>

#include <exception>
#include <string>

namespace rt::win32 {

void ShowUnexpectedException(const wchar_t* where) noexcept {
  try {
    std::wstring text = L"程序内部错误（";
    text += where;
    text += L"）";
    try {
      // Rethrown to recover its type; with no exception being handled this would end in
      // std::terminate.
      throw;
    } catch (const std::exception& error) {
      text += L"：";
      const char* what = error.what();
      for (; *what != '\0'; ++what) text += static_cast<wchar_t>(static_cast<unsigned char>(*what));
    } catch (...) {
    }
    OutputDebugStringW(text.c_str());
    MessageBoxW(nullptr, text.c_str(), L"KorvaneV3.0", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  } catch (...) {
  }
}

}  // namespace rt::win32
