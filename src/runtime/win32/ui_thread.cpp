/*
 * Runs calls on the thread that constructed the object, and lets that thread wait or sleep while
 * still serving messages sent to it. Run sends a message to a hidden window, whose procedure makes
 * the call; the waits wake for sent messages only. Long work can go the other way, to a helper
 * thread. In both directions an exception is caught where it arises and thrown again in the
 * caller.
 */
#include "runtime/win32/ui_thread.h"

#include <exception>

namespace rt::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KorvaneUiThreadCalls";
constexpr UINT kRunMessage = WM_APP + 1;

// Lives on the sender's stack, which is sound because SendMessageW returns only after the call has
// run.
struct RunRequest {
  const std::function<void()>* call;
  std::exception_ptr error;
};

struct HelperCall {
  const std::function<void()>* call;
  std::exception_ptr error;
};

DWORD WINAPI HelperThreadEntry(void* parameter) {
  auto* helper = static_cast<HelperCall*>(parameter);
  try {
    (*helper->call)();
  } catch (...) {
    helper->error = std::current_exception();
  }
  return 0;
}

// Serves the messages other threads have sent to this thread's windows, and nothing else.
void ServeSentMessages() {
  MSG message;
  // Peeking delivers sent messages as a side effect. Posted messages and input stay queued, so no
  // user event runs in the middle of a wait.
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

UiThread::UiThread(HINSTANCE instance) : threadId_(GetCurrentThreadId()), instance_(instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  // With no window, Run makes its calls directly on the calling thread.
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return;
  window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                            nullptr);
}

UiThread::~UiThread() {
  // Windows lets only the thread that created a window destroy it.
  if (window_ != nullptr && IsCurrent()) DestroyWindow(window_);
}

void UiThread::Run(const std::function<void()>& call) {
  // On the right thread the call runs at once, so nested Runs work.
  if (IsCurrent() || window_ == nullptr) {
    call();
    return;
  }
  RunRequest request{&call, nullptr};
  SendMessageW(window_, kRunMessage, 0, reinterpret_cast<LPARAM>(&request));
  if (request.error) std::rethrow_exception(request.error);
}

LRESULT CALLBACK UiThread::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunMessage) return DefWindowProcW(window, message, wParam, lParam);
  auto* request = reinterpret_cast<RunRequest*>(lParam);
  try {
    (*request->call)();
  } catch (...) {
    request->error = std::current_exception();
  }
  return 1;
}

bool UiThread::WaitFor(HANDLE object, DWORD milliseconds) const {
  if (!IsCurrent()) return WaitForSingleObject(object, milliseconds) == WAIT_OBJECT_0;
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (;;) {
    // Worked out anew on each pass, so served calls do not lengthen the wait: woken 300 ms into
    // 1000, it waits 700 more.
    DWORD left = INFINITE;
    if (milliseconds != INFINITE) {
      const ULONGLONG now = GetTickCount64();
      left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    }
    // With one handle, WAIT_OBJECT_0 means the object and the next value means a sent message.
    const DWORD result = MsgWaitForMultipleObjects(1, &object, FALSE, left, QS_SENDMESSAGE);
    // Signalled; or time is up, or the handle cannot be waited for.
    if (result != WAIT_OBJECT_0 + 1) return result == WAIT_OBJECT_0;
    ServeSentMessages();
  }
}

// For blocking work: the user-interface thread hands it over and keeps serving calls until it
// ends. Other threads simply run it themselves.
void UiThread::RunOnHelperThread(const std::function<void()>& call) const {
  if (!IsCurrent()) {
    call();
    return;
  }
  HelperCall helper{&call, nullptr};
  const HANDLE thread = CreateThread(nullptr, 0, HelperThreadEntry, &helper, 0, nullptr);
  // If no thread can be started the work is still done, here, without serving calls meanwhile.
  if (thread == nullptr) {
    call();
    return;
  }
  Wait(thread);
  // Wait ends early only for a handle that cannot be waited for; the helper must have ended
  // before `helper` goes.
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  // Thrown only after the handle is closed, so an exception leaks nothing.
  if (helper.error) std::rethrow_exception(helper.error);
}

void UiThread::Sleep(int milliseconds) const {
  const DWORD duration = milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0;
  if (!IsCurrent()) {
    ::Sleep(duration);
    return;
  }
  const ULONGLONG deadline = GetTickCount64() + duration;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    // No handles are given, so WAIT_OBJECT_0 itself means a sent message.
    const DWORD result = MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_SENDMESSAGE);
    if (result != WAIT_OBJECT_0) return;  // time is up (or the wait failed)
    ServeSentMessages();
    // Ends the sleep even if messages keep coming; a sleep of 0 thus serves what is waiting once
    // and returns.
    if (left == 0) return;
  }
}

}  // namespace rt::win32
