/*
 * Gets a window's menu bar by making the process that owns it load a helper DLL, which answers
 * through a file in the temp folder. A remote thread runs LoadLibraryW on the DLL's path, then the
 * driver polls the file until it has content and picks out the line of the window asked for. Both
 * sides must agree on the file name, which carries the target's process id.
 */
#include "menu_reader.h"

#include "failure.h"
#include "file_bytes.h"
#include "remote_buffer.h"
#include "text.h"
#include "window_query.h"

namespace kv {
namespace {

std::wstring DriverFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  // Without a separator, npos + 1 wraps to 0 and the folder is empty.
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// The menu of `window` in the dump, whose lines are "<handle> <menu JSON>".
std::string MenuOfWindow(const std::string& dump, HWND window) {
  // The space belongs to the prefix so that a handle can't match a longer one that begins the same
  // way.
  std::string prefix = HandleJson(window) + " ";
  for (size_t at = 0; at < dump.size();) {
    size_t end = dump.find('\n', at);
    if (end == std::string::npos) end = dump.size();
    if (dump.compare(at, prefix.size(), prefix) == 0)
      return dump.substr(at + prefix.size(), end - at - prefix.size());
    at = end + 1;
  }
  throw Failure("the window " + HandleJson(window) + " has no menu bar");
}

}  // namespace

std::string ReadMenuJson(const Session& session, HWND window, int timeoutMs) {
  SharedHandle process = session.ProcessOf(window);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring result = std::wstring(temp) + L"kvmenu-" + std::to_wstring(pid) + L".json";
  // An answer left by an earlier call would end the wait below at once, so it must go before the
  // DLL loads.
  DeleteFileW(result.c_str());

  std::wstring library = DriverFolder() + L"kvmenudump.dll";
  if (GetFileAttributesW(library.c_str()) == INVALID_FILE_ATTRIBUTES)
    throw Failure("missing " + Narrow(library));
  // Counts the terminator, since LoadLibraryW reads up to it: 20 characters take 42 bytes.
  size_t bytes = (library.size() + 1) * sizeof(wchar_t);
  RemoteBuffer remotePath(process, bytes);
  remotePath.Write(library.c_str(), bytes);
  // kernel32 sits at the same address in every process of the prefix.
  auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
  HANDLE thread = CreateRemoteThread(process.get(), nullptr, 0, loadLibrary, remotePath.Address(),
                                     0, nullptr);
  if (!thread) throw Failure("cannot start a thread in the target: error " +
                             std::to_string(GetLastError()));
  DWORD waited = WaitForSingleObject(thread, static_cast<DWORD>(timeoutMs));
  DWORD loaded = 0;
  // The thread's exit code is what LoadLibraryW returned, so zero means the load failed.
  GetExitCodeThread(thread, &loaded);
  CloseHandle(thread);
  if (waited != WAIT_OBJECT_0) throw Failure("the target did not load the menu reader in time");
  if (!loaded) throw Failure("the target could not load " + Narrow(library));

  std::string dump;
  if (!WaitUntil(timeoutMs, [&] { return !(dump = ReadFileBytes(result)).empty(); }))
    throw Failure("the menu reader gave no answer in time");
  DeleteFileW(result.c_str());
  return MenuOfWindow(dump, window);
}

}  // namespace kv
