// The program under test: its process, as the driver started or adopted it, and its main window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

using SharedHandle = std::shared_ptr<void>;  // a kernel handle, closed with the last owner
SharedHandle Share(HANDLE handle);           // nullptr stays empty

// The null device, as a handle a started program inherits; INVALID_HANDLE_VALUE on failure.
HANDLE OpenInheritableNull();

// Unix paths ("/tmp/x.exe") become paths on Wine's drive Z:; others are kept.
std::wstring WindowsPath(std::wstring_view path);

class Session {
 public:
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // A process the driver started and that still runs is ended with the driver.
  ~Session();

  // Starts `exe` in its own folder; the previous target, if any, is let go (not ended). Its
  // standard handles are the null device, or standard output is the file `output` (created or
  // emptied) when one is named.
  void Start(const std::wstring& exe, const std::vector<std::wstring>& args,
             const std::wstring& output = {});
  // Adopts the process that owns `window`, and the window as the main window.
  void Attach(HWND window);

  DWORD Pid() const { return pid_; }
  HANDLE Process() const;  // throws Failure when there is no target
  bool Running() const;
  HWND Main() const;       // throws Failure when no main window was found yet
  void SetMain(HWND window) { main_ = window; }

  // The process that owns `window`, opened for reading and writing its memory.
  SharedHandle ProcessOf(HWND window) const;

  // A selector names a window: "main", a control id in decimal (searched at any depth under the
  // main window), or a handle "0x..." as other commands give them.
  HWND Resolve(std::string_view selector) const;

 private:
  void Release();

  SharedHandle process_;
  DWORD pid_ = 0;
  bool owned_ = false;
  HWND main_ = nullptr;
};

}  // namespace kv
