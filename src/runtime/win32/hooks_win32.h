// Hooks, cursor clipping, the foreground window and window positions on Win32.
//
// A low-level keyboard hook runs on the thread that installed it, while that thread waits for
// messages; hooks are therefore installed and removed on the user-interface thread, whichever
// thread asks. Windows hands a hook procedure no context of its own, so each installed hook
// takes one of a few fixed trampolines, which reaches the program's procedure through its slot.
#pragma once

#include <windows.h>

#include "runtime/hooks.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32Hooks final : public Hooks {
 public:
  explicit Win32Hooks(UiThread& uiThread) : uiThread_(uiThread) {}
  // Removes the hooks still installed (on the user-interface thread only; elsewhere Windows
  // removes them when the process ends).
  ~Win32Hooks() override;

  // Refused (0) when every trampoline is taken.
  HookHandle SetWindowsHookExA(int idHook, HookProcedure procedure, ModuleHandle module,
                               std::uint32_t threadId) override;
  std::intptr_t CallNextHookEx(HookHandle hook, int code, std::uintptr_t message,
                               std::intptr_t record) override;
  bool UnhookWindowsHookEx(HookHandle hook) override;
  ModuleHandle GetModuleHandleA(const char* name) override;
  void RtlMoveMemory(void* destination, std::intptr_t source, std::size_t length) override;
  bool ClipCursor(const CursorClipRect* rect) override;
  NativeWindow GetForegroundWindow() override;
  bool SetWindowPos(NativeWindow window, NativeWindow insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;

  // The trampolines' way in (user-interface thread).
  LRESULT Run(int slot, int code, WPARAM wParam, LPARAM lParam);

 private:
  UiThread& uiThread_;
};

}  // namespace rt::win32
