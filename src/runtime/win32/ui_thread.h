// The user-interface thread: the one thread that owns the windows. Other threads hand it work by
// SendMessage to a message-only window, and every wait on it keeps serving such sent messages, so
// a worker that updates a control never deadlocks against a handler that waits.
#pragma once

#include <windows.h>

#include <functional>

namespace rt::win32 {

class UiThread {
 public:
  // Constructed on the thread that is to own the windows. When the message-only window cannot be
  // created, calls from other threads run on the calling thread instead (Win32 then serialises
  // them per window as far as it can).
  explicit UiThread(HINSTANCE instance);
  UiThread(const UiThread&) = delete;
  UiThread& operator=(const UiThread&) = delete;
  ~UiThread();

  bool IsCurrent() const { return GetCurrentThreadId() == threadId_; }

  // Runs `call` on the user-interface thread and returns when it has run; an exception it throws
  // is thrown on here, on the calling thread.
  void Run(const std::function<void()>& call);

  // Waits until `object` is signalled. On the user-interface thread, messages sent by other
  // threads are served meanwhile (posted messages wait for the message loop). A handle that
  // cannot be waited for ends the wait at once.
  void Wait(HANDLE object) const;
  // Sleeps, on the user-interface thread serving sent messages as Wait does.
  void Sleep(int milliseconds) const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  DWORD threadId_;
  HINSTANCE instance_;
  HWND window_ = nullptr;
};

}  // namespace rt::win32
