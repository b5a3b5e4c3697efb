// korvane's WMI capability against a WMI that never answers (stalled_wmi.cpp registered in its
// place): two calls made on the user-interface thread, each timed, while another thread sends a
// message to a window of that thread in the middle of the first wait. Prints
//   call1 instances=<n> ms=<ms>
//   call2 instances=<n> ms=<ms>
//   sent served_during_wait=<0|1>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "runtime/text.h"
#include "runtime/win32/ui_thread.h"
#include "runtime/win32/wmi_win32.h"

namespace {

std::atomic<bool> waiting{false};
std::atomic<bool> servedDuringWait{false};

LRESULT CALLBACK Window(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    servedDuringWait = waiting.load();
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

DWORD WINAPI Sender(void* window) {
  Sleep(2000);  // well inside the first call's wait
  SendMessageW(static_cast<HWND>(window), WM_APP, 0, 0);
  return 0;
}

}  // namespace

int main() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  rt::win32::UiThread uiThread(instance);
  rt::win32::Win32Wmi wmi(uiThread);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Window;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"KvWmiLimitCheck";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"KvWmiLimitCheck", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              instance, nullptr);
  HANDLE sender = CreateThread(nullptr, 0, Sender, window, 0, nullptr);

  const std::vector<rt::Text> properties = {"Name"};
  for (int call = 1; call <= 2; ++call) {
    const ULONGLONG start = GetTickCount64();
    waiting = call == 1;
    const auto instances = wmi.InstancesOf("Win32_OperatingSystem", properties);
    waiting = false;
    std::printf("call%d instances=%zu ms=%llu\n", call, instances.size(),
                static_cast<unsigned long long>(GetTickCount64() - start));
    std::fflush(stdout);
  }
  if (sender != nullptr) {
    WaitForSingleObject(sender, 10000);
    CloseHandle(sender);
  }
  std::printf("sent served_during_wait=%d\n", servedDuringWait.load() ? 1 : 0);
  std::fflush(stdout);
  ExitProcess(0);  // the stalled helpers end with the process
}
