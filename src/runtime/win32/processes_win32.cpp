#include "runtime/win32/processes_win32.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "runtime/win32/gbk.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {
namespace {

// COM in a single-threaded apartment on this thread for as long as the object lives, as the
// shell's extensions expect. A thread that already has its apartment keeps it as it is.
class ShellApartment {
 public:
  ShellApartment()
      : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED |
                                                           COINIT_DISABLE_OLE1DDE))) {}
  ShellApartment(const ShellApartment&) = delete;
  ShellApartment& operator=(const ShellApartment&) = delete;
  ~ShellApartment() {
    if (initialised_) CoUninitialize();
  }

 private:
  bool initialised_;
};

}  // namespace

bool Win32Processes::RunCommandLine(const Text& commandLine, bool wait, int showMode) {
  // CreateProcess may write into the line it is given.
  std::wstring line = ToWide(commandLine);
  line.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  const bool hidden = showMode == kShowHidden;
  startup.wShowWindow = static_cast<WORD>(hidden ? SW_HIDE : SW_SHOWNORMAL);
  // Never the console this process may be attached to (a prompt it was started from): a hidden
  // console program gets a console without a window, where its output stays unseen and its
  // redirections work as usual; a shown one gets a console of its own, so that it does not read
  // the prompt's input. A window program is not affected by either.
  const DWORD flags = hidden ? CREATE_NO_WINDOW : CREATE_NEW_CONSOLE;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                      &startup, &started)) {
    return false;
  }
  const UniqueHandle process(started.hProcess);
  const UniqueHandle thread(started.hThread);
  if (wait) uiThread_.Wait(process.Get());
  return true;
}

void Win32Processes::SleepMilliseconds(int milliseconds) { uiThread_.Sleep(milliseconds); }

bool Win32Processes::ShellOpen(int operation, const Text& file, const Text& parameters,
                               const Text& folder) {
  if (operation != kShellOperationOpen || file.empty()) return false;
  const std::wstring wideFile = ToWide(file);
  const std::wstring wideParameters = ToWide(parameters);
  const std::wstring wideFolder = ToWide(folder);
  const ShellApartment apartment;
  SHELLEXECUTEINFOW open{};
  open.cbSize = sizeof open;
  // No error box of the shell's own: a name it cannot open leaves everything as it was.
  open.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  open.lpVerb = L"open";
  open.lpFile = wideFile.c_str();
  open.lpParameters = parameters.empty() ? nullptr : wideParameters.c_str();
  open.lpDirectory = folder.empty() ? nullptr : wideFolder.c_str();
  open.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&open) != FALSE;
}

}  // namespace rt::win32
