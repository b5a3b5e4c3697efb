// Win32Windows: the screen's size, window handles and the window effects.
#include "runtime/win32/windows_win32.h"

#include <uxtheme.h>

#include <utility>

namespace rt::win32 {

int Win32Windows::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int Win32Windows::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

// Gives 0 when no living window matches. Only the window part of the reference counts, so a
// control's reference gives the handle of its window.
NativeWindow Win32Windows::WindowHandle(ComponentRef window) {
  return OnUiThread([&] {
    LayoutWindow* found = WindowOf(window);
    return found == nullptr ? NativeWindow{0} : reinterpret_cast<NativeWindow>(found->Handle());
  });
}

void Win32Windows::SetWindowOpacity(NativeWindow window, int alpha) {
  OnUiThread([&] {
    const auto handle = reinterpret_cast<HWND>(window);
    DWORD process = 0;
    // Only the program's own windows: another program's are not the lock's to change.
    if (!IsWindow(handle) || GetWindowThreadProcessId(handle, &process) == 0 ||
        process != GetCurrentProcessId()) {
      return;
    }
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    // SetLayeredWindowAttributes works only on a layered window, so the style has to come first;
    // it stays set even at full opacity.
    if ((style & WS_EX_LAYERED) == 0) SetWindowLongPtrW(handle, GWL_EXSTYLE, style | WS_EX_LAYERED);
    // Without the clamp the cast to BYTE would wrap: 256 would become 0 and make the window
    // invisible.
    const int clamped = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    SetLayeredWindowAttributes(handle, 0, static_cast<BYTE>(clamped), LWA_ALPHA);
  });
}

void Win32Windows::BringToFront(ComponentRef component) {
  OnUiThread([&] {
    LayoutWindow* window = WindowOf(component);
    if (window == nullptr) return;
    // Windows grants the foreground to the process that has it or had the last input; otherwise
    // the window's taskbar button flashes and the focus still moves within the program.
    if (GetForegroundWindow() != window->Handle()) SetForegroundWindow(window->Handle());
    window->Focus(component.control);
  });
}

void Win32Windows::SetVisualStyle(int on) {
  OnUiThread([&] {
    // Window frames stay themed either way; `on` decides only about the controls.
    SetThemeAppProperties(on != 0 ? STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS : STAP_ALLOW_NONCLIENT);
    for (const auto& window : windows_) {
      // RedrawWindow takes a null handle to mean the desktop, so destroyed windows still in the
      // list must be skipped.
      if (window->Handle() == nullptr) continue;
      RedrawWindow(window->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  });
}

void Win32Windows::LockEffectOn() {
  OnUiThread([&] {
    if (hiddenTaskbar_ != nullptr) return;
    const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    // A taskbar that is already hidden is not recorded, so LockEffectOff will not show one that
    // this method did not hide.
    if (taskbar == nullptr || !IsWindowVisible(taskbar)) return;
    ShowWindow(taskbar, SW_HIDE);
    hiddenTaskbar_ = taskbar;
  });
}

void Win32Windows::LockEffectOff() {
  OnUiThread([&] {
    // The handle is cleared as it is taken, so a second call does nothing. IsWindow covers a
    // taskbar window that has been destroyed since.
    const HWND taskbar = std::exchange(hiddenTaskbar_, nullptr);
    if (taskbar != nullptr && IsWindow(taskbar)) ShowWindow(taskbar, SW_SHOW);
  });
}

}  // namespace rt::win32
