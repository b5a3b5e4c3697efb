// The runtime the benchmarks run the program on under Wine.
#pragma once

#include <windows.h>

#include "frame/program.h"
#include "runtime/headless/backend_headless.h"
#include "runtime/win32/backend_win32.h"
#include "runtime/win32/ui_thread.h"
#include "ui/main_window.h"

namespace bench {

// The windows and controls in memory; the files, profile files and web real.
inline rt::Backend RealFilesAndWeb(rt::headless::HeadlessBackend& memory, rt::win32::Win32Backend& real) {
  rt::Backend m = memory.Get();
  return rt::Backend{
      .windows = m.windows, .comboBoxes = m.comboBoxes, .listBoxes = m.listBoxes,
      .listViews = m.listViews, .treeViews = m.treeViews, .grids = m.grids, .tray = m.tray,
      .canvas = m.canvas, .fileDialogs = m.fileDialogs, .registry = m.registry,
      .processes = m.processes, .files = real.files, .profileFiles = real.profileFiles,
      .web = real.web, .wmi = m.wmi, .console = m.console, .random = m.random, .hooks = m.hooks,
      .network = m.network, .database = m.database,
  };
}

// The program with MainWindow loaded in memory, on RealFilesAndWeb.
struct BenchProgram {
  BenchProgram() {
    korvane::InitGlobals(program.globals);
    memory.windows.AttachProgram(program);
    memory.windows.LoadWindow(ui::main::MainWindowLayout());
  }

  rt::win32::UiThread uiThread{GetModuleHandleW(nullptr)};
  rt::win32::Win32Backend real{GetModuleHandleW(nullptr), uiThread};
  rt::headless::HeadlessBackend memory;
  korvane::Program program{RealFilesAndWeb(memory, real)};
};

}  // namespace bench
