/*
 * Keeps the current icon and a log of menus under one mutex, and passes icon events on to the
 * windows.
 */
#include "runtime/headless/tray_headless.h"

namespace rt::headless {

void HeadlessTray::SetTrayIcon(ComponentRef window, const ByteArray& icon, const Text& tooltip) {
  std::lock_guard lock(mutex_);
  icon_ = TrayIconState{window, icon, tooltip};
}

void HeadlessTray::PopupMenu(ComponentRef window, ComponentRef menu) {
  std::lock_guard lock(mutex_);
  popups_.push_back(menu);
}

void HeadlessTray::IconEvent(int code) {
  // Icon() hands back a copy and frees the mutex, so a handler run by the event can set the icon
  // again.
  std::optional<TrayIconState> icon = Icon();
  if (icon) windows_.TrayIconEvent(icon->window, code);
}

std::optional<TrayIconState> HeadlessTray::Icon() {
  std::lock_guard lock(mutex_);
  return icon_;
}

std::vector<ComponentRef> HeadlessTray::PoppedUpMenus() {
  std::lock_guard lock(mutex_);
  return popups_;
}

}  // namespace rt::headless
