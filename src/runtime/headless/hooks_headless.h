// Hooks, cursor clipping and window positions in memory. A test acts as the keyboard (a key event
// runs the installed procedures, the newest first, as Windows runs them) and as another program
// that takes the foreground, and inspects the clipping and every window position call.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "runtime/headless/call_log.h"
#include "runtime/hooks.h"

namespace rt::headless {

// Logs (LogCallsTo) the installations, removals and cursor clippings.
class HeadlessHooks final : public Hooks, public LogsCalls {
 public:
  struct Installed {
    HookHandle handle;
    HookProcedure procedure;
    ModuleHandle module;
    std::uint32_t threadId;
  };
  struct NextHookCall {
    HookHandle hook;
    int code;
    std::uintptr_t message;
    std::intptr_t record;
  };
  struct PositionCall {
    NativeWindow window;
    NativeWindow insertAfter;
    int x, y, cx, cy;
    std::uint32_t flags;
  };

  static constexpr ModuleHandle kProgramModule = 0x140000000u;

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

  // --- The user and the system -------------------------------------------------------------
  // Refuses (handle 0) the next installations.
  void RefuseHooks(bool refuse);
  // A key event: runs every installed procedure, the newest first, until one swallows it
  // (answers non-zero). The answer of the last procedure run; 0 when none is installed.
  std::intptr_t KeyEvent(std::uint32_t virtualKey, std::uintptr_t message = 0x100, int code = 0);
  // The answer CallNextHookEx gives.
  void SetNextHookAnswer(std::intptr_t answer);
  void SetForegroundWindow(NativeWindow window);
  // Room for `count` more recorded position calls, so that recording them allocates nothing.
  void ReservePositionCalls(std::size_t count);

  // --- Inspection --------------------------------------------------------------------------
  std::vector<Installed> InstalledHooks();
  std::vector<NextHookCall> NextHookCalls();
  // The rectangle the cursor is confined to now; nothing when it is free.
  std::optional<CursorClipRect> Clip();
  int ClipCalls();
  std::vector<PositionCall> PositionCalls();

 private:
  std::mutex mutex_;
  std::vector<Installed> hooks_;
  HookHandle nextHandle_ = 0x1000;
  bool refuse_ = false;
  std::vector<NextHookCall> nextCalls_;
  std::intptr_t nextAnswer_ = 0;
  std::optional<CursorClipRect> clip_;
  int clipCalls_ = 0;
  NativeWindow foreground_ = 0;
  std::vector<PositionCall> positions_;
};

}  // namespace rt::headless
