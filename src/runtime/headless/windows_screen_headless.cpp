// HeadlessWindows: the screen's size, window handles and the window effects.
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

int HeadlessWindows::ScreenWidth() {
  std::lock_guard lock(mutex_);
  return screenWidth_;
}

int HeadlessWindows::ScreenHeight() {
  std::lock_guard lock(mutex_);
  return screenHeight_;
}

NativeWindow HeadlessWindows::WindowHandle(ComponentRef window) {
  std::lock_guard lock(mutex_);
  return windows_.count(window.window) != 0 ? HandleOf(window.window) : 0;
}

void HeadlessWindows::SetWindowOpacity(NativeWindow window, int alpha) {
  std::lock_guard lock(mutex_);
  opacityCalls_.emplace_back(window, alpha);
}

void HeadlessWindows::SetVisualStyle(int on) {
  std::lock_guard lock(mutex_);
  visualStyleCalls_.push_back(on);
}

void HeadlessWindows::LockEffectOn() {
  std::lock_guard lock(mutex_);
  lockEffect_ = true;
  Log("LockEffectOn");
  lockEffectCalls_.push_back("on");
}

void HeadlessWindows::LockEffectOff() {
  std::lock_guard lock(mutex_);
  lockEffect_ = false;
  Log("LockEffectOff");
  lockEffectCalls_.push_back("off");
}

void HeadlessWindows::SetScreenSize(int width, int height) {
  std::lock_guard lock(mutex_);
  screenWidth_ = width;
  screenHeight_ = height;
}

std::vector<std::pair<NativeWindow, int>> HeadlessWindows::OpacityCalls() {
  std::lock_guard lock(mutex_);
  return opacityCalls_;
}

std::vector<int> HeadlessWindows::VisualStyleCalls() {
  std::lock_guard lock(mutex_);
  return visualStyleCalls_;
}

bool HeadlessWindows::LockEffect() {
  std::lock_guard lock(mutex_);
  return lockEffect_;
}

std::vector<Text> HeadlessWindows::LockEffectCalls() {
  std::lock_guard lock(mutex_);
  return lockEffectCalls_;
}

}  // namespace rt::headless
