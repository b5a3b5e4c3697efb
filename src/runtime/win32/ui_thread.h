// The user-interface thread: the one thread that owns the windows. Other threads hand it work by
// SendMessage to a message-only window, and every wait on it keeps serving such sent messages, so
// a worker that updates a control never deadlocks against a handler that waits.
//
// The one rule for a blocking call made on the user-interface thread (a command run waited for,
// a sleep, a web fetch, a WMI query): it never blocks in a plain wait, because the discovery
// worker's control updates are calls sent here and would stop until it returned. So:
//  - waiting for a kernel object (a started process, an event): Wait;
//  - sleeping: Sleep;
//  - a call that blocks inside a library (WinHTTP, COM/WMI): RunBlocking, which runs it on a
//    helper thread while this thread waits as Wait does (the call then must not touch windows,
//    and initialises COM on its thread itself when it needs COM);
//  - a modal dialog of Windows (message box, file dialog): call it directly; its own loop serves
//    sent messages too.
// On any other thread each of these simply blocks.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <type_traits>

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
  void Wait(HANDLE object) const { WaitFor(object, INFINITE); }
  // Like Wait, for at most `milliseconds` (INFINITE: no limit); true when `object` was signalled.
  bool WaitFor(HANDLE object, DWORD milliseconds) const;
  // Sleeps, on the user-interface thread serving sent messages as Wait does.
  void Sleep(int milliseconds) const;
  // Runs `call` to its end and gives its result (an exception it throws is thrown on here). On
  // the user-interface thread it runs on a helper thread meanwhile served as by Wait; elsewhere,
  // and when no thread can be started, on the calling thread.
  template <class Call>
  auto RunBlocking(Call&& call) const -> std::invoke_result_t<Call&> {
    using Result = std::invoke_result_t<Call&>;
    if constexpr (std::is_void_v<Result>) {
      RunOnHelperThread([&call] { call(); });
    } else {
      Result result{};
      RunOnHelperThread([&call, &result] { result = call(); });
      return result;
    }
  }

 private:
  void RunOnHelperThread(const std::function<void()>& call) const;
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  DWORD threadId_;
  HINSTANCE instance_;
  HWND window_ = nullptr;
};

}  // namespace rt::win32
