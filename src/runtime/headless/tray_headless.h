// An in-memory notification-area icon and pop-up menus, beside the windows of HeadlessWindows.
#pragma once

#include <optional>
#include <vector>

#include "runtime/headless/windows_headless.h"
#include "runtime/tray.h"

namespace rt::headless {

struct TrayIconState {
  ComponentRef window;
  ByteArray icon;
  Text tooltip;
};

class HeadlessTray final : public Tray {
 public:
  explicit HeadlessTray(HeadlessWindows& windows) : windows_(windows) {}

  void SetTrayIcon(ComponentRef window, const ByteArray& icon, const Text& tooltip) override;
  void PopupMenu(ComponentRef window, ComponentRef menu) override;

  // --- The user and inspection ----------------------------------------------------------
  // A mouse event on the icon, as the runtime reports it; nothing happens without an icon.
  void IconEvent(int code);
  std::optional<TrayIconState> Icon();
  // The menus popped up so far, in order.
  std::vector<ComponentRef> PoppedUpMenus();

 private:
  HeadlessWindows& windows_;
  std::mutex mutex_;
  std::optional<TrayIconState> icon_;
  std::vector<ComponentRef> popups_;
};

}  // namespace rt::headless
