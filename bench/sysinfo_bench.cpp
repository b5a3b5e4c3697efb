// The hardware queries under Wine: the 14 calls of QueryHardwareTrait that fill the inventory
// tree, through the real WMI capability (the windows in memory), timed as a whole and key by key,
// and the cost of the helper thread each call runs its query on. Run through bench/sysinfo.py,
// which sets these figures beside kvwmiprobe's bare connections and queries. Prints
//   round <ms of key 1> ... <ms of key 14>   one line per round of the 14 queries, in key order
//                                           (after one warm-up round)
//   handoff <ms>                            the median time to start an empty helper thread and
//                                           wait for it
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/program.h"
#include "runtime/headless/backend_headless.h"
#include "runtime/win32/backend_win32.h"
#include "runtime/win32/ui_thread.h"
#include "sysinfo/hardware_query.h"
#include "ui/main_window.h"

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

template <class F>
double Time(F&& f) {
  LARGE_INTEGER a, b;
  QueryPerformanceCounter(&a);
  f();
  QueryPerformanceCounter(&b);
  return Milliseconds(a, b);
}

template <class F>
double Median(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(Time(f));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

DWORD WINAPI Nothing(void*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  rt::win32::UiThread uiThread(GetModuleHandleW(nullptr));
  rt::win32::Win32Backend real(GetModuleHandleW(nullptr), uiThread);
  rt::headless::HeadlessBackend memory;
  rt::Backend backend = memory.Get();
  // Only WMI is real; the windows and the tree are in memory.
  rt::Backend mixed{
      .windows = backend.windows, .comboBoxes = backend.comboBoxes, .listBoxes = backend.listBoxes,
      .listViews = backend.listViews, .treeViews = backend.treeViews, .grids = backend.grids,
      .tray = backend.tray, .canvas = backend.canvas, .fileDialogs = backend.fileDialogs,
      .registry = backend.registry, .processes = backend.processes, .files = backend.files,
      .profileFiles = backend.profileFiles, .web = backend.web, .wmi = real.wmi,
      .console = backend.console, .random = backend.random, .hooks = backend.hooks,
      .network = backend.network, .database = backend.database,
  };
  korvane::Program program(mixed);
  korvane::InitGlobals(program.globals);
  memory.windows.AttachProgram(program);
  memory.windows.LoadWindow(ui::main::MainWindowLayout());

  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up: WMI's libraries load
    std::string line = "round";
    for (int key = 1; key <= 14; ++key) {
      char ms[32];
      std::snprintf(ms, sizeof ms, " %.3f", Time([&] { korvane::QueryHardwareTrait(program, key); }));
      line += ms;
    }
    if (round > 0) std::printf("%s\n", line.c_str());
  }
  const double handoff = Median(rounds * 14, [] {
    HANDLE thread = CreateThread(nullptr, 0, Nothing, nullptr, 0, nullptr);
    if (thread == nullptr) return;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  });
  std::printf("handoff %.3f\n", handoff);
  return 0;
}
