// The notification-area icon and pop-up menus.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Tray {
 public:
  Tray() = default;
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;
  virtual ~Tray() = default;

  // Puts an icon for `window` in the notification area, or changes the one it has: `icon` is a
  // picture as Windows::WindowIcon gives it, `tooltip` the text shown over it. The icon's mouse
  // events reach the window's TrayIconEvent handler: 1 for the left button, 3 for the right one.
  // The icon comes back when the shell restarts and goes when the program ends.
  virtual void SetTrayIcon(ComponentRef window, const ByteArray& icon, const Text& tooltip) = 0;
  // Shows `menu`, one of the menus of the window's menu bar, as a pop-up at the mouse cursor and
  // returns when it has closed; an item chosen runs its MenuChosen handler. A click elsewhere
  // closes it.
  virtual void PopupMenu(ComponentRef window, ComponentRef menu) = 0;
};

}  // namespace rt
