// The entry of korvane.exe: builds the Win32 backend and runs the program on it.
#include <windows.h>

#include <commctrl.h>

#include "frame/program.h"
#include "runtime/runtime_error.h"
#include "runtime/win32/backend_win32.h"
#include "runtime/win32/fault.h"
#include "runtime/win32/ui_thread.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  try {
    INITCOMMONCONTROLSEX classes{};
    // InitCommonControlsEx uses this size to recognise the structure, so it must be set before the
    // call.
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                    ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_INTERNET_CLASSES;
    if (!InitCommonControlsEx(&classes)) {
      MessageBoxW(nullptr, L"无法初始化通用控件。", L"KorvaneV3.0", MB_OK | MB_ICONERROR);
      return 1;
    }
    // Construction order matters: the backend uses the thread object and the program uses the
    // backend, and they are destroyed in the reverse order.
    rt::win32::UiThread uiThread(instance);
    rt::win32::Win32Backend backend(instance, uiThread);
    korvane::Program program(backend.Get());
    try {
      korvane::ProgramStart(program);  // ends the process through ExitProgram
    } catch (const rt::RuntimeError& error) {
      // Caught in the inner block so that the backend still exists to report the error. Other
      // exceptions go to the outer handler and end with 1.
      backend.windows.ReportRuntimeError(error.code);
    }
    return 0;
  } catch (...) {
    rt::win32::ShowUnexpectedException(L"程序入口");
    return 1;
  }
}
