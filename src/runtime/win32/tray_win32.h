// The notification-area icon and pop-up menus on Win32. The icon belongs to a hidden window of
// its own, which takes the icon's mouse messages and the shell's TaskbarCreated broadcast (a
// message-only window would not get it) and hands the events to the program's window through
// Win32Windows.
#pragma once

#include <windows.h>

#include "runtime/tray.h"
#include "runtime/win32/handles.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32Tray final : public Tray {
 public:
  explicit Win32Tray(Win32Windows& windows);
  ~Win32Tray() override;

  void SetTrayIcon(ComponentRef window, const ByteArray& icon, const Text& tooltip) override;
  void PopupMenu(ComponentRef window, ComponentRef menu) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // UI thread only, as everything below.
  bool EnsureWindow();
  // Adds the icon, or changes it when it is there; false when the shell refuses.
  bool Publish(bool add);
  void Remove();

  Win32Windows& windows_;
  HWND window_ = nullptr;
  UINT taskbarCreated_ = 0;
  bool requested_ = false;  // the program has set an icon
  bool shown_ = false;      // the shell has it
  ComponentRef owner_{};
  UniqueIcon icon_;
  std::wstring tooltip_;
};

}  // namespace rt::win32
