// The smallest Win32 window program, built like korvane.exe: the yardstick of bench/startup.sh.
#include <windows.h>

#include "window_class.h"

namespace {

// Destroying the window posts WM_QUIT, which makes GetMessageW in wWinMain return 0 and ends the
// loop; without it the process would outlive its window.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  kv::RegisterPlainClass(instance, L"KvMinimal", WindowProc);
  HWND window = CreateWindowW(L"KvMinimal", L"KvMinimal", WS_OVERLAPPEDWINDOW, 50, 50, 553, 661,
                              nullptr, nullptr, instance, nullptr);
  ShowWindow(window, show);
  // Sends a pending WM_PAINT straight to WindowProc, so the first paint does not wait for the loop
  // below.
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
