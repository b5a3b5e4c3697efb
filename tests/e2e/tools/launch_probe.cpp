// kvlaunch <exe> [args...]: starts a window program, measures the time until its first window is
// shown and its peak working set once it has settled, then closes it. Prints one JSON line:
// {"startMs":..., "peakWorkingSetKb":..., "exitCode":...}. Used by bench/startup.sh.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "../driver/window_query.h"

namespace {

constexpr int kShowTimeoutMs = 30000;
constexpr DWORD kSettleMs = 500;  // let the first paint and the start-up work finish
constexpr DWORD kCloseTimeoutMs = 10000;

bool HasVisibleWindow(DWORD pid) {
  for (HWND window : kv::TopLevelWindows(pid)) {
    if (GetWindowTextLengthW(window) > 0) return true;
  }
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kvlaunch <exe> [args...]\n");
    return 2;
  }
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  for (int i = 2; i < argc; ++i) commandLine += L" \"" + std::wstring(argv[i]) + L"\"";

  LARGE_INTEGER frequency, start, shown;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    std::fprintf(stderr, "cannot start: error %lu\n", GetLastError());
    return 1;
  }
  bool visible = false;
  ULONGLONG end = GetTickCount64() + kShowTimeoutMs;
  while (!(visible = HasVisibleWindow(info.dwProcessId)) && GetTickCount64() < end &&
         WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT)
    Sleep(1);
  QueryPerformanceCounter(&shown);
  if (!visible) {
    std::fprintf(stderr, "no window was shown\n");
    TerminateProcess(info.hProcess, 1);
    return 1;
  }
  Sleep(kSettleMs);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(info.hProcess, &memory, sizeof memory);
  for (HWND window : kv::TopLevelWindows(info.dwProcessId)) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
  DWORD exitCode = 0;
  GetExitCodeProcess(info.hProcess, &exitCode);
  double ms = 1000.0 * static_cast<double>(shown.QuadPart - start.QuadPart) /
              static_cast<double>(frequency.QuadPart);
  std::printf("{\"startMs\":%.2f,\"peakWorkingSetKb\":%llu,\"exitCode\":%lu}\n", ms,
              static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024), exitCode);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return 0;
}
