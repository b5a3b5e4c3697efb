#include "runtime/win32/processes_win32.h"

#include <windows.h>

#include <vector>

#include "runtime/win32/handles.h"

namespace rt::win32 {

bool Win32Processes::RunCommandLine(const Text& commandLine, bool wait, int showMode) {
  // CreateProcess may write into the line it is given.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  // A console program started hidden still gets its console (and so its redirections); only the
  // console's window is not shown.
  startup.wShowWindow = static_cast<WORD>(showMode == kShowHidden ? SW_HIDE : SW_SHOWNORMAL);
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    return false;
  }
  const UniqueHandle process(started.hProcess);
  const UniqueHandle thread(started.hThread);
  if (wait) uiThread_.Wait(process.Get());
  return true;
}

void Win32Processes::SleepMilliseconds(int milliseconds) { uiThread_.Sleep(milliseconds); }

}  // namespace rt::win32
