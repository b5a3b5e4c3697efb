// kvlaunch <runs> <exe>...: starts each program in turn, `runs` times over, and for each start
// measures the time from CreateProcess until its first window with a caption is shown, and until
// that window answers a message (its thread is back in its message loop: the window is painted
// and whatever the program does before taking input is done), both with QueryPerformanceCounter;
// and its peak working set once it has settled; then closes it.
// Prints one JSON line a start: {"program", "run", "startMs", "answerMs", "peakWorkingSetKb",
// "exitCode"}. Used by bench/startup.sh.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../driver/json.h"
#include "../driver/window_query.h"

namespace {

constexpr int kShowTimeoutMs = 30000;
constexpr DWORD kSettleMs = 500;  // let the first paint and the start-up work finish
constexpr DWORD kCloseTimeoutMs = 10000;
constexpr UINT kAnswerTimeoutMs = 30000;

// The first visible window with a caption, or null.
HWND VisibleWindow(DWORD pid) {
  for (HWND window : kv::TopLevelWindows(pid)) {
    if (GetWindowTextLengthW(window) > 0) return window;
  }
  return nullptr;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to,
                    const LARGE_INTEGER& frequency) {
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

// Starts, measures and closes `exe` once; false when it showed no window, or the window did
// not answer.
bool Measure(const std::wstring& exe, int run) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  LARGE_INTEGER frequency, start, shown, answered;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    std::fprintf(stderr, "cannot start: error %lu\n", GetLastError());
    return false;
  }
  HWND shownWindow = nullptr;
  ULONGLONG end = GetTickCount64() + kShowTimeoutMs;
  while ((shownWindow = VisibleWindow(info.dwProcessId)) == nullptr && GetTickCount64() < end &&
         WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT)
    Sleep(1);
  QueryPerformanceCounter(&shown);
  DWORD_PTR ignored = 0;
  const bool visible = shownWindow != nullptr &&
                       SendMessageTimeoutW(shownWindow, WM_NULL, 0, 0, SMTO_NORMAL,
                                           kAnswerTimeoutMs, &ignored) != 0;
  QueryPerformanceCounter(&answered);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (visible) {
    Sleep(kSettleMs);
    GetProcessMemoryInfo(info.hProcess, &memory, sizeof memory);
    for (HWND window : kv::TopLevelWindows(info.dwProcessId)) PostMessageW(window, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(info.hProcess, visible ? kCloseTimeoutMs : 0) != WAIT_OBJECT_0)
    TerminateProcess(info.hProcess, 1);
  DWORD exitCode = 0;
  GetExitCodeProcess(info.hProcess, &exitCode);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  if (!visible) {
    std::fprintf(stderr, shownWindow == nullptr ? "no window was shown\n"
                                                : "the window shown did not answer\n");
    return false;
  }
  char startMs[32];
  std::snprintf(startMs, sizeof startMs, "%.2f", Milliseconds(start, shown, frequency));
  char answerMs[32];
  std::snprintf(answerMs, sizeof answerMs, "%.2f", Milliseconds(start, answered, frequency));
  std::string line = kv::json::Object()
                         .Add("program", kv::json::Quote(std::wstring_view(exe)))
                         .Add("run", kv::json::Int(run))
                         .Add("startMs", startMs)
                         .Add("answerMs", answerMs)
                         .Add("peakWorkingSetKb", kv::json::Int(static_cast<long long>(memory.PeakWorkingSetSize / 1024)))
                         .Add("exitCode", kv::json::Int(exitCode))
                         .Str();
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = argc > 2 ? std::wcstol(argv[1], nullptr, 10) : 0;
  if (runs <= 0) {
    std::fprintf(stderr, "usage: kvlaunch <runs> <exe>...\n");
    return 2;
  }
  for (int run = 0; run < runs; ++run) {
    for (int i = 2; i < argc; ++i) {
      if (!Measure(argv[i], run)) return 1;
    }
  }
  return 0;
}
