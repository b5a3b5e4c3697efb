// Windows on Win32: windows and controls built from layouts, the program's events from their
// messages, the message loop, the program's threads and its exit, message boxes. The control
// families reach the windows through this class.
//
// Every operation may be called from any thread; it is carried out on the user-interface thread
// (the thread that built the UiThread), by a message sent there when the caller is another thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "runtime/windows.h"
#include "runtime/win32/event_sink.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/handles.h"
#include "runtime/win32/layout_window.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32Windows final : public Windows, private EventSink {
 public:
  Win32Windows(HINSTANCE instance, UiThread& uiThread);
  ~Win32Windows() override;

  void RegisterExitRoutine(std::function<void()> routine) override;
  void LoadStartWindow(const WindowLayout& layout) override;
  void LoadWindow(const WindowLayout& layout, ComponentRef parent, bool modal) override;
  void DestroyComponent(ComponentRef component) override;
  void RunMessageLoop() override;
  [[noreturn]] void ExitProgram(int code) override;
  void StartThread(std::function<void()> routine) override;
  void ProcessPendingEvents() override;
  void FocusComponent(ComponentRef component) override;
  void BringToFront(ComponentRef component) override;  // windows_screen_win32.cpp
  int ShowMessage(const Text& text, int flags, const Text& title = {}) override;

  Text GetText(ComponentRef component) override;
  void SetText(ComponentRef component, const Text& text) override;
  int GetInt(ComponentRef component, IntProperty property) override;
  void SetInt(ComponentRef component, IntProperty property, int value) override;

  [[noreturn]] void ReportRuntimeError(int code) override;
  void EditAppendText(ComponentRef edit, const Text& text) override;
  ByteArray WindowIcon(ComponentRef window) override;

  // windows_screen_win32.cpp. The lock effect hides the taskbar (Explorer's Shell_TrayWnd)
  // when it is shown, and Off shows again only the taskbar that On hid.
  int ScreenWidth() override;
  int ScreenHeight() override;
  NativeWindow WindowHandle(ComponentRef window) override;
  void SetWindowOpacity(NativeWindow window, int alpha) override;
  void SetVisualStyle(int on) override;
  void LockEffectOn() override;
  void LockEffectOff() override;

  // --- For the control families ----------------------------------------------------------
  // Runs `operation` on the user-interface thread and gives its result.
  template <class Operation>
  auto OnUiThread(Operation&& operation) -> std::invoke_result_t<Operation&> {
    using Result = std::invoke_result_t<Operation&>;
    if constexpr (std::is_void_v<Result>) {
      uiThread_.Run([&operation] { operation(); });
    } else {
      Result result{};
      uiThread_.Run([&operation, &result] { result = operation(); });
      return result;
    }
  }
  // The live instance of the window a reference names (the latest, should two be open); null
  // when there is none. UI thread only.
  LayoutWindow* WindowOf(ComponentRef component);
  // Runs the TrayIconEvent handler of the window with the code. UI thread only.
  void DeliverTrayIconEvent(ComponentRef window, int code);
  // A step of the runtime's own that ExitProgram runs on the user-interface thread once the
  // windows are gone, just before the process ends (the tray icon's removal, say).
  void OnExit(std::function<void()> step);

 private:
  struct StartedThread {
    UniqueHandle handle;
    DWORD id;
  };
  struct ThreadStart {
    Win32Windows* windows;
    std::function<void()> routine;
  };

  void RunHandler(Handler handler) override { Deliver(handler); }
  void RunHandler(ArgHandler handler, int argument) override { Deliver(handler, argument); }
  void RunHandler(KeyHandler handler, int key, int shift) override { Deliver(handler, key, shift); }
  void RunHandler(MouseHandler handler, int x, int y, int keys) override {
    Deliver(handler, x, y, keys);
  }
  void SessionEnded() override { RunEndingRoutine(); }
  // Runs the ending routine (once) on the user-interface thread, from whichever thread.
  void EndingRoutineOnUiThread();
  static DWORD WINAPI ThreadEntry(void* parameter);

  // The owner of message boxes: the latest window the user can reach, else the start window.
  HWND OwnerWindow() const;
  // Pumps the messages waiting for this thread; false when WM_QUIT came (it is posted again).
  bool DispatchWaitingMessages();
  void Dispatch(MSG& message);
  // KeyDown and MouseLeftDown of a posted input message, before the message goes on.
  void DeliverInputEvent(const MSG& message);
  // Runs the events of all windows until `window` is destroyed (or WM_QUIT comes; it is posted
  // again).
  void RunModalLoop(const LayoutWindow& window);
  // Disables the windows a modal window keeps the user from: `owner`, or without one every other
  // window of the program; gives the ones it disabled.
  std::vector<HWND> DisableForModal(HWND modal, HWND owner);
  // Drops the windows that are gone. Only where no handler of theirs can be running.
  void ForgetDestroyedWindows();
  // Waits for every started thread other than the calling one, including threads those start,
  // for `timeoutMs` at most in all; false when one is still running then.
  bool WaitForStartedThreads(DWORD timeoutMs);

  HINSTANCE instance_;
  UiThread& uiThread_;
  FontCache fonts_;
  std::vector<std::unique_ptr<LayoutWindow>> windows_;  // UI thread only

  std::mutex threadsMutex_;
  std::vector<StartedThread> threads_;

  std::vector<std::function<void()>> exitSteps_;  // UI thread only
  HWND hiddenTaskbar_ = nullptr;  // UI thread only

  std::recursive_mutex exitMutex_;
  std::function<void()> exitRoutine_;
  bool exitRoutineRan_ = false;
};

}  // namespace rt::win32
