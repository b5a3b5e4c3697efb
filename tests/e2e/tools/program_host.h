// The real Win32 backend and program around a MainWindow whose created handler is a check's own:
// for the e2e tools that drive parts of the program the release korvane.exe reaches otherwise.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "frame/program.h"
#include "runtime/win32/backend_win32.h"
#include "runtime/win32/ui_thread.h"
#include "ui/main_window.h"

namespace kv {

// Writes a check's result line to the file the test named (replacing it).
inline void WriteResultFile(const std::wstring& path, const std::string& line) {
  if (FILE* f = _wfopen(path.c_str(), L"wb")) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
}

// Runs MainWindow with `onCreated` as its created handler until the program exits; `atExit`
// runs in the exit routine, before the globals are released.
[[noreturn]] inline void RunMainWindow(HINSTANCE instance, rt::Handler onCreated,
                                       void (*atExit)(korvane::Program&) = nullptr) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                                   ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                   ICC_PROGRESS_CLASS | ICC_INTERNET_CLASSES};
  InitCommonControlsEx(&classes);
  rt::win32::UiThread uiThread(instance);
  rt::win32::Win32Backend backend(instance, uiThread);
  rt::win32::Win32Windows& ui = backend.windows;
  korvane::Program program(backend.Get());

  rt::WindowLayout layout = ui::main::MainWindowLayout();
  layout.onCreated = onCreated;
  korvane::InitGlobals(program.globals);
  ui.RegisterExitRoutine([&program, atExit] {
    if (atExit != nullptr) atExit(program);
    korvane::FreeGlobals(program.globals);
  });
  ui.AttachProgram(program);
  ui.LoadStartWindow(layout);
  ui.RunMessageLoop();
  ui.ExitProgram(0);
}

}  // namespace kv
