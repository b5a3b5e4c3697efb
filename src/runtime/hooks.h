// Hooks, cursor clipping, the foreground window and window positions: the Windows functions the
// lock declares and calls, with Windows's arguments and results. Handles and record addresses
// are opaque pointer-sized values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/component.h"
#include "runtime/layout.h"
#include "runtime/native_window.h"

// <windows.h> makes RtlMoveMemory a macro for memmove; here it names the declared function.
#ifdef RtlMoveMemory
#undef RtlMoveMemory
#endif

namespace rt {

using HookHandle = std::uintptr_t;
using ModuleHandle = std::uintptr_t;

inline constexpr int kWhKeyboardLowLevel = 13;
inline constexpr NativeWindow kHwndTopMost = static_cast<NativeWindow>(-1);
inline constexpr NativeWindow kHwndNoTopMost = static_cast<NativeWindow>(-2);
inline constexpr std::uint32_t kSwpNoSize = 0x0001;
inline constexpr std::uint32_t kSwpNoMove = 0x0002;

// Screen pixels, as Windows's cursor clipping takes them.
struct CursorClipRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// The first 20 bytes of the record a low-level keyboard hook is handed.
struct KeyEventRecord {
  std::uint32_t virtualKey = 0;
  std::uint32_t scanCode = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uint32_t extraInfo = 0;
};
static_assert(sizeof(KeyEventRecord) == 20);

// A hook procedure of the program: code, message (wParam), record address (lParam) → answer.
using HookProcedure = std::intptr_t (*)(korvane::Program& program, int code,
                                        std::uintptr_t message, std::intptr_t record);

class Hooks {
 public:
  Hooks() = default;
  Hooks(const Hooks&) = delete;
  Hooks& operator=(const Hooks&) = delete;
  virtual ~Hooks() = default;

  // The program the hook procedures are run for; set once, before the first hook.
  void AttachProgram(korvane::Program& program) { program_ = &program; }

  // Installs `procedure` for every keyboard event of the desktop (idHook 13; others are
  // refused), run on the calling thread. 0 when refused.
  virtual HookHandle SetWindowsHookExA(int idHook, HookProcedure procedure, ModuleHandle module,
                                       std::uint32_t threadId) = 0;
  // The next hook's answer (0 when there is none or the handle is stale).
  virtual std::intptr_t CallNextHookEx(HookHandle hook, int code, std::uintptr_t message,
                                       std::intptr_t record) = 0;
  // False for 0 or a handle already removed.
  virtual bool UnhookWindowsHookEx(HookHandle hook) = 0;
  // nullptr: the program's own module.
  virtual ModuleHandle GetModuleHandleA(const char* name) = 0;
  // Copies `length` bytes from the address `source` (a record the system handed a hook).
  virtual void RtlMoveMemory(void* destination, std::intptr_t source, std::size_t length) = 0;
  // Confines the cursor to the rectangle; nullptr frees it.
  virtual bool ClipCursor(const CursorClipRect* rect) = 0;
  virtual NativeWindow GetForegroundWindow() = 0;
  virtual bool SetWindowPos(NativeWindow window, NativeWindow insertAfter, int x, int y, int cx,
                            int cy, std::uint32_t flags) = 0;

 protected:
  // Runs the program's procedure; when it throws, the event goes on to the next hook.
  std::intptr_t RunProcedure(HookProcedure procedure, HookHandle hook, int code,
                             std::uintptr_t message, std::intptr_t record);

 private:
  korvane::Program* program_ = nullptr;
};

}  // namespace rt
