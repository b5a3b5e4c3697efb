// The runtime the benchmarks run the program on under Wine: the windows and controls in memory,
// and the capabilities a benchmark measures real.
#pragma once

#include <windows.h>

#include "frame/program.h"
#include "runtime/headless/backend_headless.h"
#include "runtime/win32/backend_win32.h"
#include "runtime/win32/ui_thread.h"
#include "ui/main_window.h"

namespace bench {

// The capabilities that may be taken from the real backend.
enum Real : unsigned {
  kRealFiles = 1u << 0,
  kRealProfileFiles = 1u << 1,
  kRealWeb = 1u << 2,
  kRealWmi = 1u << 3,
  kRealProcesses = 1u << 4,
  kRealDatabase = 1u << 5,
  kRealRegistry = 1u << 6,
  kRealNetwork = 1u << 7,
};

inline rt::Backend Mixed(rt::headless::HeadlessBackend& memory, rt::win32::Win32Backend& real,
                         unsigned reals) {
  rt::Backend m = memory.Get();
  rt::Backend r = real.Get();
  auto pick = [reals](Real which, auto& real, auto& memory) -> auto& {
    return (reals & which) != 0 ? real : memory;
  };
  return rt::Backend{
      .windows = m.windows, .comboBoxes = m.comboBoxes, .listBoxes = m.listBoxes,
      .listViews = m.listViews, .treeViews = m.treeViews, .grids = m.grids, .tray = m.tray,
      .canvas = m.canvas, .fileDialogs = m.fileDialogs,
      .registry = pick(kRealRegistry, r.registry, m.registry),
      .processes = pick(kRealProcesses, r.processes, m.processes),
      .files = pick(kRealFiles, r.files, m.files),
      .profileFiles = pick(kRealProfileFiles, r.profileFiles, m.profileFiles),
      .web = pick(kRealWeb, r.web, m.web), .wmi = pick(kRealWmi, r.wmi, m.wmi),
      .console = m.console, .random = m.random, .hooks = m.hooks,
      .network = pick(kRealNetwork, r.network, m.network),
      .database = pick(kRealDatabase, r.database, m.database),
  };
}

// The program with MainWindow loaded in memory, on Mixed(reals).
struct BenchProgram {
  explicit BenchProgram(unsigned reals) : program(Mixed(memory, real, reals)) {
    korvane::InitGlobals(program.globals);
    memory.windows.AttachProgram(program);
    memory.windows.LoadWindow(ui::main::MainWindowLayout());
  }

  rt::win32::UiThread uiThread{GetModuleHandleW(nullptr)};
  rt::win32::Win32Backend real{GetModuleHandleW(nullptr), uiThread};
  rt::headless::HeadlessBackend memory;
  korvane::Program program;
};

}  // namespace bench
