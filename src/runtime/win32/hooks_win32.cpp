#include "runtime/win32/hooks_win32.h"

#include <cstring>


namespace rt::win32 {
namespace {

struct Slot {
  Win32Hooks* owner = nullptr;
  HookProcedure procedure = nullptr;
  HHOOK hook = nullptr;
};

// One slot per trampoline; touched on the user-interface thread only.
constexpr int kSlotCount = 8;
Slot slots[kSlotCount];

template <int N>
LRESULT CALLBACK Trampoline(int code, WPARAM wParam, LPARAM lParam) {
  Win32Hooks* owner = slots[N].owner;
  if (owner == nullptr) return ::CallNextHookEx(nullptr, code, wParam, lParam);
  return owner->Run(N, code, wParam, lParam);
}

constexpr HOOKPROC TrampolineOf(int slot) {
  constexpr HOOKPROC all[] = {Trampoline<0>, Trampoline<1>, Trampoline<2>, Trampoline<3>,
                              Trampoline<4>, Trampoline<5>, Trampoline<6>, Trampoline<7>};
  static_assert(sizeof all / sizeof all[0] == kSlotCount);
  return all[slot];
}

HHOOK ToHook(HookHandle hook) { return reinterpret_cast<HHOOK>(hook); }

}  // namespace

Win32Hooks::~Win32Hooks() {
  if (!uiThread_.IsCurrent()) return;
  for (Slot& slot : slots) {
    if (slot.owner != this) continue;
    ::UnhookWindowsHookEx(slot.hook);
    slot = Slot{};
  }
}

HookHandle Win32Hooks::SetWindowsHookExA(int idHook, HookProcedure procedure, ModuleHandle module,
                                         std::uint32_t threadId) {
  if (idHook != WH_KEYBOARD_LL || procedure == nullptr) return 0;
  HookHandle result = 0;
  uiThread_.Run([&] {
    for (int i = 0; i < kSlotCount; ++i) {
      if (slots[i].owner != nullptr) continue;
      const HHOOK hook = ::SetWindowsHookExA(idHook, TrampolineOf(i),
                                             reinterpret_cast<HINSTANCE>(module), threadId);
      if (hook == nullptr) return;
      slots[i] = Slot{this, procedure, hook};
      result = reinterpret_cast<HookHandle>(hook);
      return;
    }
  });
  return result;
}

LRESULT Win32Hooks::Run(int slot, int code, WPARAM wParam, LPARAM lParam) {
  const Slot& s = slots[slot];
  try {
    return static_cast<LRESULT>(RunProcedure(s.procedure, reinterpret_cast<HookHandle>(s.hook),
                                             code, static_cast<std::uintptr_t>(wParam),
                                             static_cast<std::intptr_t>(lParam)));
  } catch (...) {
    return ::CallNextHookEx(s.hook, code, wParam, lParam);
  }
}

std::intptr_t Win32Hooks::CallNextHookEx(HookHandle hook, int code, std::uintptr_t message,
                                         std::intptr_t record) {
  return static_cast<std::intptr_t>(::CallNextHookEx(ToHook(hook), code,
                                                     static_cast<WPARAM>(message),
                                                     static_cast<LPARAM>(record)));
}

bool Win32Hooks::UnhookWindowsHookEx(HookHandle hook) {
  if (hook == 0) return false;
  bool removed = false;
  uiThread_.Run([&] {
    for (Slot& slot : slots) {
      if (slot.owner != this || slot.hook != ToHook(hook)) continue;
      removed = ::UnhookWindowsHookEx(slot.hook) != FALSE;
      slot = Slot{};
      return;
    }
  });
  return removed;
}

ModuleHandle Win32Hooks::GetModuleHandleA(const char* name) {
  return reinterpret_cast<ModuleHandle>(::GetModuleHandleA(name));
}

void Win32Hooks::RtlMoveMemory(void* destination, std::intptr_t source, std::size_t length) {
  std::memcpy(destination, reinterpret_cast<const void*>(source), length);
}

bool Win32Hooks::ClipCursor(const CursorClipRect* rect) {
  if (rect == nullptr) return ::ClipCursor(nullptr) != FALSE;
  const RECT area{rect->left, rect->top, rect->right, rect->bottom};
  return ::ClipCursor(&area) != FALSE;
}

NativeWindow Win32Hooks::GetForegroundWindow() {
  return reinterpret_cast<NativeWindow>(::GetForegroundWindow());
}

bool Win32Hooks::SetWindowPos(NativeWindow window, NativeWindow insertAfter, int x, int y, int cx,
                              int cy, std::uint32_t flags) {
  return ::SetWindowPos(reinterpret_cast<HWND>(window), reinterpret_cast<HWND>(insertAfter), x, y,
                        cx, cy, flags) != FALSE;
}

}  // namespace rt::win32
