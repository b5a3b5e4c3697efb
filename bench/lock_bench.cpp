// The lock under Wine, on the real Win32 backend:
//  1. the allocations of the lock screen's two timer handlers over 1,000 ticks each (counted by
//     a replacement of the global allocation functions in this program);
//  2. the time per key event of the lock's keyboard hook (the runtime's trampoline and
//     LockKeyboardProc) beside an empty low-level hook procedure, each installed alone in this
//     minimal program: SendInput of a passed key ('A') and of a swallowed one (Tab), in 7 rounds
//     of 600 events each, the two hooks taking turns (the median round counts, as other programs
//     share the machine); and LockKeyboardProc called directly.
// Run through bench/lock.py, in a prefix of its own: it confines the cursor and sets the lock's
// policy values of the prefix's current user for the time of the lock.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../tests/allocation_count.h"
#include "frame/program.h"
#include "lock/keyboard_hook.h"
#include "lock/lock_screen.h"
#include "runtime/win32/backend_win32.h"
#include "runtime/win32/ui_thread.h"
#include "ui/lock_screen_window.h"

namespace {

using allocation_count::allocations;
using allocation_count::counting;

constexpr int kTicks = 1000;
constexpr int kKeyPresses = 300;  // a round: each a press and a release
constexpr int kRounds = 7;        // the two hooks take turns; the median round counts

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LRESULT CALLBACK EmptyHook(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Serves sent messages (the hook calls) until the input queued so far has been processed.
void Drain() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Microseconds per key event: SendInput of `key` pressed and released, kKeyPresses times, on
// this thread, which installed the hook and so runs it for each event.
double MicrosecondsPerEvent(WORD key) {
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  Drain();
  const double start = Now();
  for (int i = 0; i < kKeyPresses; ++i) {
    SendInput(2, inputs, sizeof(INPUT));
    Drain();
  }
  return (Now() - start) * 1e6 / (2.0 * kKeyPresses);
}

}  // namespace

int main() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  rt::win32::UiThread uiThread(instance);
  rt::win32::Win32Backend backend(instance, uiThread);
  korvane::Program program(backend.Get());
  korvane::InitGlobals(program.globals);
  program.ui.AttachProgram(program);
  program.hooks.AttachProgram(program);

  // 1. Allocations per tick, with a lock screen of the real backend.
  program.ui.LoadWindow(ui::lock_screen::LockScreenWindowLayout(), rt::ComponentRef{}, false);
  Drain();
  allocations = 0;
  counting = true;
  for (int i = 0; i < kTicks; ++i) korvane::OnClipTimer(program);
  counting = false;
  const long clipAllocations = allocations.exchange(0);
  counting = true;
  for (int i = 0; i < kTicks; ++i) korvane::KeepLockScreenOnTop(program);
  counting = false;
  const long topAllocations = allocations.exchange(0);
  korvane::LiftLockAtEnd(program);
  program.ui.DestroyComponent(ui::lock_screen::LockScreenWindow);
  Drain();

  std::printf("allocations over %d ticks: OnClipTimer %ld, KeepLockScreenOnTop %ld\n", kTicks,
              clipAllocations, topAllocations);

  // 2. Hook time per key event, the two hooks taking turns.
  std::vector<double> emptyPassedRounds, emptyTabRounds, lockPassedRounds, lockTabRounds;
  for (int round = 0; round < kRounds; ++round) {
    HHOOK empty = SetWindowsHookExW(WH_KEYBOARD_LL, EmptyHook, instance, 0);
    if (empty == nullptr) {
      std::printf("the empty hook could not be installed\n");
      return 1;
    }
    emptyPassedRounds.push_back(MicrosecondsPerEvent('A'));
    emptyTabRounds.push_back(MicrosecondsPerEvent(VK_TAB));
    UnhookWindowsHookEx(empty);

    program.globals.keyboardHook = korvane::InstallLockHook(program);
    if (program.globals.keyboardHook == 0) {
      std::printf("the lock's hook could not be installed\n");
      return 1;
    }
    lockPassedRounds.push_back(MicrosecondsPerEvent('A'));
    lockTabRounds.push_back(MicrosecondsPerEvent(VK_TAB));
    korvane::RemoveLockHooks(program);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double emptyPassed = median(emptyPassedRounds);
  const double emptyTab = median(emptyTabRounds);
  const double lockPassed = median(lockPassedRounds);
  const double lockTab = median(lockTabRounds);

  // The procedure alone, called as the trampoline calls it.
  KBDLLHOOKSTRUCT record{};
  record.vkCode = 'A';
  constexpr int kCalls = 1000000;
  std::intptr_t sum = 0;
  const double start = Now();
  for (int i = 0; i < kCalls; ++i) {
    record.vkCode = (i & 1) != 0 ? 'A' : VK_TAB;
    sum += korvane::LockKeyboardProc(program, 0, WM_KEYDOWN, reinterpret_cast<std::intptr_t>(&record));
  }
  const double procedureNs = (Now() - start) * 1e9 / kCalls;

  std::printf("time per key event (SendInput to the hook's answer; median of %d rounds of %d events):\n",
              kRounds, 2 * kKeyPresses);
  std::printf("  %-28s %8.1f us (passed key)  %8.1f us (Tab)\n", "empty low-level hook",
              emptyPassed, emptyTab);
  std::printf("  %-28s %8.1f us (passed key)  %8.1f us (Tab, swallowed)\n", "the lock's hook",
              lockPassed, lockTab);
  std::printf("  ratio lock / empty          %8.2f               %8.2f\n", lockPassed / emptyPassed,
              lockTab / emptyTab);
  std::printf("LockKeyboardProc called directly: %.1f ns a call (%lld swallowed of %d)\n",
              procedureNs, static_cast<long long>(sum), kCalls);
  korvane::FreeGlobals(program.globals);
  return 0;
}
