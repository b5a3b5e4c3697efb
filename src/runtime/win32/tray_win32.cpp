/*
 * Keeps one notification-area icon and shows pop-up menus, all on the user-interface thread. A
 * hidden window is made on first use and owns both. Setting an icon stores its owner, image and
 * tooltip, so that the same data can be published again when the taskbar is recreated. Mouse
 * events come back through the window procedure to the stored owner, while a menu's choice is sent
 * to the window that has the menu.
 */
#include "runtime/win32/tray_win32.h"

#include <shellapi.h>

#include "runtime/win32/fault.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/icon_file.h"

namespace rt::win32 {
namespace {

constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr wchar_t kClassName[] = L"KorvaneTrayWindow";

// The runtime's codes for the icon's mouse events.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;

}  // namespace

Win32Tray::Win32Tray(Win32Windows& windows) : windows_(windows) {
  // Without removal at exit, the shell may keep showing a dead icon until the mouse passes over
  // it.
  windows_.OnExit([this] { Remove(); });
}

Win32Tray::~Win32Tray() {
  if (window_ != nullptr) DestroyWindow(window_);
}

bool Win32Tray::EnsureWindow() {
  if (window_ != nullptr) return true;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  // A class left registered by an earlier tray object serves as well. On failure `window_` stays
  // null, so the next call tries again.
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return false;
  }
  // A top-level window that is never shown: broadcasts such as TaskbarCreated reach it.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, instance, this);
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  return window_ != nullptr;
}

bool Win32Tray::Publish(bool add) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kIconMessage;
  data.hIcon = icon_.Get();
  // A longer tooltip is cut to fit the field, with room for the closing zero.
  lstrcpynW(data.szTip, tooltip_.c_str(), static_cast<int>(std::size(data.szTip)));
  return Shell_NotifyIconW(add ? NIM_ADD : NIM_MODIFY, &data) != FALSE;
}

void Win32Tray::Remove() {
  windows_.OnUiThread([this] {
    if (!shown_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = kIconId;
    Shell_NotifyIconW(NIM_DELETE, &data);
    shown_ = false;
  });
}

void Win32Tray::SetTrayIcon(ComponentRef window, const ByteArray& icon, const Text& tooltip) {
  windows_.OnUiThread([&] {
    if (!EnsureWindow()) return;
    owner_ = window;
    icon_.Reset(IconFromFile(icon, GetSystemMetrics(SM_CXSMICON)));
    tooltip_ = ToWide(tooltip);
    // Set before publishing: if the shell refuses now, a later TaskbarCreated still adds the icon.
    requested_ = true;
    // A shell that has lost the icon (or never had it) gets it added.
    if (!shown_ || !Publish(false)) shown_ = Publish(true);
  });
}

void Win32Tray::PopupMenu(ComponentRef window, ComponentRef menu) {
  windows_.OnUiThread([&] {
    LayoutWindow* owner = windows_.WindowOf(window);
    if (owner == nullptr || !EnsureWindow()) return;
    const HMENU popup = owner->SubMenu(menu.control);
    if (popup == nullptr) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // The menu closes on a click elsewhere only when its owner is the foreground window.
    SetForegroundWindow(window_);
    // TPM_RETURNCMD makes the call wait and return the chosen item's id, 0 when the menu was
    // dismissed. The hidden window owns the menu, so the choice has to be passed on by hand below.
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window_, nullptr));
    // The usual companion of SetForegroundWindow here: it forces a task switch, without which the
    // next menu may vanish at once.
    PostMessageW(window_, WM_NULL, 0, 0);
    if (chosen != 0) SendMessageW(owner->Handle(), WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  });
}

LRESULT CALLBACK Win32Tray::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The creation call passes `this`, stored here for later messages. Messages that arrive before
  // this one find null and get default handling.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Tray*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // An exception must not leave a procedure that Windows calls.
  try {
    if (message == kIconMessage && wParam == kIconId) {
      // The low word of lParam is the mouse message. Only button releases are delivered; the rest
      // are swallowed.
      const UINT mouse = LOWORD(lParam);
      if (mouse == WM_LBUTTONUP) self->windows_.DeliverTrayIconEvent(self->owner_, kLeftButton);
      if (mouse == WM_RBUTTONUP) self->windows_.DeliverTrayIconEvent(self->owner_, kRightButton);
      return 0;
    }
    // The number is 0 until it is registered, and 0 is also WM_NULL, which PopupMenu posts; the
    // zero test keeps the two apart.
    if (message == self->taskbarCreated_ && self->taskbarCreated_ != 0 && self->requested_) {
      self->shown_ = self->Publish(true);
      return 0;
    }
  } catch (...) {
    ShowUnexpectedException(L"通知区域图标");
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace rt::win32
