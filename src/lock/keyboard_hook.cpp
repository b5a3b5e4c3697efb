/*
 * Filters keystrokes by virtual key code while a lock is on. The same procedure is installed
 * twice, once by the lock settings and once by the lock screen, with the handles kept in two
 * globals that RemoveLockHooks clears together.
 */
#include "lock/keyboard_hook.h"

namespace korvane {
namespace {

constexpr std::uint32_t kFirstTest[] = {0x12, 0x09, 0x73};         // Alt, Tab, F4
constexpr std::uint32_t kSecondTest[] = {0x1B, 0x11, 0x5B, 0x5C};  // Esc, Ctrl, left/right Windows

template <std::size_t N>
bool IsOneOf(std::uint32_t key, const std::uint32_t (&keys)[N]) {
  for (const std::uint32_t k : keys) {
    if (key == k) return true;
  }
  return false;
}

}  // namespace

std::intptr_t LockKeyboardProc(Program& p, int code, std::uintptr_t message, std::intptr_t record) {
  rt::KeyEventRecord copy;
  p.hooks.RtlMoveMemory(&copy, record, sizeof copy);
  if (code == 0) {
    if (IsOneOf(copy.virtualKey, kFirstTest)) return 1;
    if (IsOneOf(copy.virtualKey, kSecondTest)) return 1;
    // Returning 0 directly lets the key through without asking the next hook.
    return 0;
  }
  return p.hooks.CallNextHookEx(p.globals.keyboardHook, code, message, record);
}

rt::HookHandle InstallLockHook(Program& p) {
  // The last argument, thread id 0, is what makes the hook cover the whole desktop.
  return p.hooks.SetWindowsHookExA(rt::kWhKeyboardLowLevel, LockKeyboardProc,
                                   p.hooks.GetModuleHandleA(nullptr), 0);
}

void RemoveLockHooks(Program& p) {
  p.hooks.UnhookWindowsHookEx(p.globals.keyboardHook);
  p.hooks.UnhookWindowsHookEx(p.globals.lockScreenHook);
  p.globals.keyboardHook = 0;
  p.globals.lockScreenHook = 0;
}

}  // namespace korvane
