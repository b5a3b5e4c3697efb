#include "runtime/headless/hooks_headless.h"

#include <algorithm>
#include <cstring>

namespace rt::headless {

HookHandle HeadlessHooks::SetWindowsHookExA(int idHook, HookProcedure procedure,
                                            ModuleHandle module, std::uint32_t threadId) {
  std::lock_guard lock(mutex_);
  if (idHook != kWhKeyboardLowLevel || procedure == nullptr || refuse_) return 0;
  const HookHandle handle = nextHandle_++;
  hooks_.push_back({handle, procedure, module, threadId});
  Log("SetWindowsHookExA");
  return handle;
}

std::intptr_t HeadlessHooks::CallNextHookEx(HookHandle hook, int code, std::uintptr_t message,
                                            std::intptr_t record) {
  std::lock_guard lock(mutex_);
  // The handle is recorded as given, without a check that it is installed.
  nextCalls_.push_back({hook, code, message, record});
  return nextAnswer_;
}

bool HeadlessHooks::UnhookWindowsHookEx(HookHandle hook) {
  std::lock_guard lock(mutex_);
  const auto found = std::find_if(hooks_.begin(), hooks_.end(),
                                  [hook](const Installed& h) { return h.handle == hook; });
  Log("UnhookWindowsHookEx");
  if (hook == 0 || found == hooks_.end()) return false;
  hooks_.erase(found);
  return true;
}

ModuleHandle HeadlessHooks::GetModuleHandleA(const char* name) {
  return name == nullptr ? kProgramModule : 0;
}

void HeadlessHooks::RtlMoveMemory(void* destination, std::intptr_t source, std::size_t length) {
  // The source is an address carried in an integer, such as the record KeyEvent passes to a
  // procedure; it must point to at least length readable bytes.
  std::memcpy(destination, reinterpret_cast<const void*>(source), length);
}

bool HeadlessHooks::ClipCursor(const CursorClipRect* rect) {
  std::lock_guard lock(mutex_);
  ++clipCalls_;
  Log(rect == nullptr ? "ClipCursor free" : "ClipCursor");
  if (rect == nullptr) {
    clip_.reset();
  } else {
    clip_ = *rect;
  }
  return true;
}

NativeWindow HeadlessHooks::GetForegroundWindow() {
  std::lock_guard lock(mutex_);
  return foreground_;
}

bool HeadlessHooks::SetWindowPos(NativeWindow window, NativeWindow insertAfter, int x, int y,
                                 int cx, int cy, std::uint32_t flags) {
  std::lock_guard lock(mutex_);
  // Recorded before the answer is chosen, so a call for window 0 shows up in PositionCalls
  // although it gives false.
  positions_.push_back({window, insertAfter, x, y, cx, cy, flags});
  return window != 0;
}

void HeadlessHooks::RefuseHooks(bool refuse) {
  std::lock_guard lock(mutex_);
  refuse_ = refuse;
}

std::intptr_t HeadlessHooks::KeyEvent(std::uint32_t virtualKey, std::uintptr_t message, int code) {
  std::vector<Installed> hooks;
  {
    std::lock_guard lock(mutex_);
    // Procedures run from this copy with the lock released, because CallNextHookEx and
    // UnhookWindowsHookEx take the same non-recursive mutex. A hook added or removed during the
    // event changes the next event, not this one.
    hooks = hooks_;
  }
  // Lives on this stack frame: a procedure may use the address it gets only until KeyEvent
  // returns.
  KeyEventRecord record;
  record.virtualKey = virtualKey;
  std::intptr_t answer = 0;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    answer = RunProcedure(it->procedure, it->handle, code, message,
                          reinterpret_cast<std::intptr_t>(&record));
    if (answer != 0) break;
  }
  return answer;
}

void HeadlessHooks::SetNextHookAnswer(std::intptr_t answer) {
  std::lock_guard lock(mutex_);
  nextAnswer_ = answer;
}

void HeadlessHooks::SetForegroundWindow(NativeWindow window) {
  std::lock_guard lock(mutex_);
  foreground_ = window;
}

void HeadlessHooks::ReservePositionCalls(std::size_t count) {
  std::lock_guard lock(mutex_);
  // Counts from what is already recorded: with 3 calls stored and a count of 10, there is room for
  // at least 13.
  positions_.reserve(positions_.size() + count);
}

std::vector<HeadlessHooks::Installed> HeadlessHooks::InstalledHooks() {
  std::lock_guard lock(mutex_);
  return hooks_;
}

std::vector<HeadlessHooks::NextHookCall> HeadlessHooks::NextHookCalls() {
  std::lock_guard lock(mutex_);
  return nextCalls_;
}

std::optional<CursorClipRect> HeadlessHooks::Clip() {
  std::lock_guard lock(mutex_);
  return clip_;
}

int HeadlessHooks::ClipCalls() {
  std::lock_guard lock(mutex_);
  return clipCalls_;
}

std::vector<HeadlessHooks::PositionCall> HeadlessHooks::PositionCalls() {
  std::lock_guard lock(mutex_);
  return positions_;
}

}  // namespace rt::headless
