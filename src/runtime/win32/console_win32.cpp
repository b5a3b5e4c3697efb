#include "runtime/win32/console_win32.h"

#include <string>

#include "runtime/win32/gbk.h"

namespace rt::win32 {
namespace {

constexpr int kFallbackAttribute = 0x07;

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != FALSE;
}

// Writes everything, in pieces as the handle takes them; stops at the first failure.
// `write`(data, count, &written) is WriteFile or WriteConsoleW on one handle.
template <class Char, class Write>
void WriteInPieces(const Char* data, std::size_t size, Write write) {
  constexpr std::size_t kPiece = 0x4000;
  while (size > 0) {
    DWORD written = 0;
    if (!write(data, static_cast<DWORD>(size > kPiece ? kPiece : size), &written) || written == 0) return;
    data += written;
    size -= written;
  }
}

}  // namespace

const Win32Console::Output& Win32Console::Opened() {
  std::call_once(opened_, [this] {
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
      handle = nullptr;
      // No standard output of our own: a window program started from a command prompt writes
      // into the prompt's console, as a console program would.
      if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // The prompt's Ctrl+C is meant for the prompt, not for this window.
        SetConsoleCtrlHandler(nullptr, TRUE);
        const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        if (screen != INVALID_HANDLE_VALUE) {
          attached_.Reset(screen);
          handle = screen;
        }
      }
    }
    output_.handle = handle;
    output_.console = handle != nullptr && IsConsole(handle);
  });
  return output_;
}

void Win32Console::WriteStdout(const Text& text) {
  const Output& output = Opened();
  if (output.handle == nullptr || text.empty()) return;
  std::lock_guard lock(writing_);
  HANDLE handle = output.handle;
  if (output.console) {
    const std::wstring wide = ToWide(text);
    WriteInPieces(wide.data(), wide.size(), [handle](const wchar_t* data, DWORD count, DWORD* written) {
      return WriteConsoleW(handle, data, count, written, nullptr);
    });
  } else {
    WriteInPieces(text.data(), text.size(), [handle](const char* data, DWORD count, DWORD* written) {
      return WriteFile(handle, data, count, written, nullptr);
    });
  }
}

ConsoleHandle Win32Console::StandardOutputConsole() {
  const Output& output = Opened();
  return output.console ? reinterpret_cast<ConsoleHandle>(output.handle) : 0;
}

int Win32Console::CurrentTextAttribute(ConsoleHandle console) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (console == 0 || !GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(console), &info)) {
    return kFallbackAttribute;
  }
  return info.wAttributes;
}

bool Win32Console::SetConsoleTextAttribute(ConsoleHandle console, int attribute) {
  if (console == 0) return false;
  return ::SetConsoleTextAttribute(reinterpret_cast<HANDLE>(console), static_cast<WORD>(attribute)) != FALSE;
}

}  // namespace rt::win32
