#include "runtime/win32/windows_win32.h"

#include "runtime/win32/icon_file.h"

#include <string>

#include "runtime/runtime_error.h"
#include "runtime/win32/fault.h"
#include "runtime/win32/gbk.h"

namespace rt::win32 {
namespace {

constexpr wchar_t kDefaultMessageTitle[] = L"信息";
constexpr wchar_t kRuntimeErrorTitle[] = L"运行时错误";
// How long the exit waits for the threads the program started.
constexpr DWORD kThreadEndWaitMs = 10000;

const wchar_t* RuntimeErrorMeaning(int code) {
  switch (code) {
    case kErrorIndexAboveCount: return L"数组成员索引超出上限";
    case kErrorIndexBelowOne: return L"数组成员索引小于 1";
    case kErrorWrongValueType: return L"数据类型不符";
    case kErrorDeclaredFunctionMismatch: return L"调用的 DLL 命令与其声明不符";
    case kErrorChoiceOutsideCases: return L"判断值不在任何分支中";
    default: return L"";
  }
}

}  // namespace

Win32Windows::Win32Windows(HINSTANCE instance, UiThread& uiThread)
    : instance_(instance), uiThread_(uiThread) {
  // When this fails, LoadStartWindow cannot create the window and says so.
  LayoutWindow::RegisterClasses(instance_);
}

Win32Windows::~Win32Windows() {
  if (uiThread_.IsCurrent()) windows_.clear();
}

void Win32Windows::RegisterExitRoutine(std::function<void()> routine) {
  std::lock_guard lock(exitMutex_);
  exitRoutine_ = std::move(routine);
}

void Win32Windows::LoadStartWindow(const WindowLayout& layout) {
  OnUiThread([this, &layout] {
    EventSink& events = *this;
    auto window = std::make_unique<LayoutWindow>(instance_, layout, events, fonts_);
    if (!window->Create()) {
      const std::wstring text = L"无法创建窗口：" + ToWide(layout.caption);
      MessageBoxW(nullptr, text.c_str(), kRuntimeErrorTitle, MB_OK | MB_ICONERROR);
      ExitProcess(1);  // without its start window the program cannot go on
    }
    window->SetQuitsOnDestroy(windows_.empty());
    LayoutWindow& shown = *window;
    windows_.push_back(std::move(window));
    shown.Show();
    Deliver(layout.onCreated);
  });
}

void Win32Windows::LoadWindow(const WindowLayout& layout, ComponentRef parent, bool modal) {
  OnUiThread([&] {
    const LayoutWindow* owner = parent.window != 0 ? WindowOf(parent) : nullptr;
    const HWND ownerHandle = owner != nullptr ? owner->Handle() : nullptr;
    EventSink& events = *this;
    auto window = std::make_unique<LayoutWindow>(instance_, layout, events, fonts_);
    if (!window->Create(ownerHandle)) {
      const std::wstring text = L"无法创建窗口：" + ToWide(layout.caption);
      MessageBoxW(OwnerWindow(), text.c_str(), kRuntimeErrorTitle, MB_OK | MB_ICONERROR);
      return;
    }
    // Destroyed windows stay in the list until the message loop drops them, so this one stays
    // where it is while its handlers run.
    LayoutWindow& shown = *window;
    windows_.push_back(std::move(window));
    const std::vector<HWND> disabled =
        modal ? DisableForModal(shown.Handle(), ownerHandle) : std::vector<HWND>();
    shown.Show();
    Deliver(layout.onCreated);
    if (!modal) return;
    RunModalLoop(shown);
    for (const HWND handle : disabled) {
      if (IsWindow(handle)) EnableWindow(handle, TRUE);
    }
    // The modal window was the active one; activation goes back to the window it kept the user
    // from.
    if (!disabled.empty() && IsWindow(disabled.front()) && IsWindowVisible(disabled.front())) {
      SetActiveWindow(disabled.front());
    }
  });
}

std::vector<HWND> Win32Windows::DisableForModal(HWND modal, HWND owner) {
  std::vector<HWND> candidates;
  if (owner != nullptr) {
    candidates.push_back(owner);
  } else {
    for (const auto& window : windows_) {
      if (window->Handle() != nullptr && window->Handle() != modal) {
        candidates.push_back(window->Handle());
      }
    }
  }
  std::vector<HWND> disabled;
  for (const HWND handle : candidates) {
    if (IsWindowEnabled(handle)) {
      EnableWindow(handle, FALSE);
      disabled.push_back(handle);
    }
  }
  return disabled;
}

void Win32Windows::RunModalLoop(const LayoutWindow& window) {
  MSG message;
  while (window.Handle() != nullptr) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) return;
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the outer loop to see
      return;
    }
    Dispatch(message);
  }
}

void Win32Windows::DestroyComponent(ComponentRef component) {
  OnUiThread([&] {
    LayoutWindow* window = WindowOf(component);
    if (window == nullptr) return;
    if (component.control == 0) {
      window->Destroy();
    } else {
      window->DestroyControl(component.control);
    }
  });
}

void Win32Windows::ForgetDestroyedWindows() {
  // The start window stays: it owns the message boxes and ends the loop.
  for (std::size_t i = windows_.size(); i-- > 1;) {
    if (windows_[i]->Handle() == nullptr) windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Win32Windows::RunMessageLoop() {
  if (!uiThread_.IsCurrent()) return;
  MSG message;
  for (;;) {
    ForgetDestroyedWindows();  // no handler runs between two messages of this loop
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) return;  // WM_QUIT: the start window is gone
    Dispatch(message);
  }
}

void Win32Windows::Dispatch(MSG& message) {
  if (message.message == WM_KEYDOWN || message.message == WM_LBUTTONDOWN) {
    DeliverInputEvent(message);
    if (message.hwnd != nullptr && !IsWindow(message.hwnd)) return;  // the handler destroyed it
  }
  // Handlers that run meanwhile may load windows: the list may grow under a loop over it.
  std::vector<HWND> handles;
  for (const auto& window : windows_) {
    if (window->Handle() != nullptr) handles.push_back(window->Handle());
  }
  for (const HWND handle : handles) {
    // Tab and arrow keys move between controls as in a dialog box.
    if (IsWindow(handle) && IsDialogMessageW(handle, &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Win32Windows::DeliverInputEvent(const MSG& message) {
  int modifiers = 0;
  if (GetKeyState(VK_CONTROL) < 0) modifiers |= kShiftCtrl;
  if (GetKeyState(VK_SHIFT) < 0) modifiers |= kShiftShift;
  if (GetKeyState(VK_MENU) < 0) modifiers |= kShiftAlt;
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    LayoutWindow& window = *windows_[i];
    if (window.Handle() == nullptr) continue;
    if (message.message == WM_KEYDOWN) {
      if (const KeyHandler handler = window.KeyHandlerOf(message.hwnd)) {
        Deliver(handler, static_cast<int>(message.wParam), modifiers);
        return;
      }
    } else if (const MouseHandler handler = window.MouseHandlerOf(message.hwnd)) {
      // The press itself says which of Ctrl and Shift were held.
      int keys = modifiers & kShiftAlt;
      if ((message.wParam & MK_CONTROL) != 0) keys |= kShiftCtrl;
      if ((message.wParam & MK_SHIFT) != 0) keys |= kShiftShift;
      const int x = static_cast<short>(LOWORD(message.lParam));
      const int y = static_cast<short>(HIWORD(message.lParam));
      Deliver(handler, x, y, keys);
      return;
    }
  }
}

bool Win32Windows::DispatchWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the message loop to see
      return false;
    }
    Dispatch(message);
  }
  return true;
}

void Win32Windows::ProcessPendingEvents() {
  // Another thread has no windows and so no events of its own; the user-interface thread runs
  // the program's events in its own time.
  if (uiThread_.IsCurrent()) DispatchWaitingMessages();
}

void Win32Windows::StartThread(std::function<void()> routine) {
  auto start = std::make_unique<ThreadStart>(ThreadStart{this, std::move(routine)});
  std::lock_guard lock(threadsMutex_);
  std::erase_if(threads_, [](const StartedThread& thread) {
    return WaitForSingleObject(thread.handle.Get(), 0) == WAIT_OBJECT_0;
  });
  DWORD id = 0;
  UniqueHandle thread(CreateThread(nullptr, 0, ThreadEntry, start.get(), 0, &id));
  if (!thread) return;  // the routine does not run
  start.release();      // the thread owns it now
  threads_.push_back(StartedThread{std::move(thread), id});
}

DWORD WINAPI Win32Windows::ThreadEntry(void* parameter) {
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
  try {
    start->windows->RunGuarded(start->routine);
  } catch (...) {
    ShowUnexpectedException(L"线程");
  }
  return 0;
}

bool Win32Windows::WaitForStartedThreads(DWORD timeoutMs) {
  const DWORD self = GetCurrentThreadId();
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    UniqueHandle next;
    {
      std::lock_guard lock(threadsMutex_);
      for (const StartedThread& thread : threads_) {
        if (thread.id == self || WaitForSingleObject(thread.handle.Get(), 0) != WAIT_TIMEOUT) {
          continue;
        }
        // A copy of the handle, so that StartThread may drop the list's own meanwhile.
        HANDLE copy = nullptr;
        if (DuplicateHandle(GetCurrentProcess(), thread.handle.Get(), GetCurrentProcess(), &copy,
                            SYNCHRONIZE, FALSE, 0)) {
          next.Reset(copy);
          break;
        }
      }
    }
    if (!next) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline || !uiThread_.WaitFor(next.Get(), static_cast<DWORD>(deadline - now))) {
      return false;
    }
  }
}

void Win32Windows::ExitProgram(int code) {
  EndingRoutineOnUiThread();
  // A thread that has not ended by then (a tool that hangs) still uses the program's state: the
  // exit routine, which releases that state, does not run, and the process ends all the same.
  const bool threadsEnded = WaitForStartedThreads(kThreadEndWaitMs);
  if (threadsEnded) {
    // A second call (from the exit routine itself, or from another thread meanwhile) does not
    // run the routine again.
    std::lock_guard lock(exitMutex_);
    if (!exitRoutineRan_) {
      exitRoutineRan_ = true;
      if (exitRoutine_) {
        try {
          RunGuarded(exitRoutine_);
        } catch (...) {
          ShowUnexpectedException(L"退出例程");
        }
      }
    }
  }
  try {
    OnUiThread([this] {
      for (const auto& window : windows_) window->Destroy();
      for (const auto& step : exitSteps_) step();
    });
  } catch (...) {
    ShowUnexpectedException(L"关闭窗口");
  }
  ExitProcess(static_cast<UINT>(code));
}

void Win32Windows::EndingRoutineOnUiThread() {
  try {
    OnUiThread([this] { RunEndingRoutine(); });
  } catch (...) {
    ShowUnexpectedException(L"结束例程");
  }
}

void Win32Windows::DeliverTrayIconEvent(ComponentRef window, int code) {
  if (LayoutWindow* found = WindowOf(window)) Deliver(found->Layout().onTrayIcon, code);
}

void Win32Windows::OnExit(std::function<void()> step) {
  OnUiThread([&] { exitSteps_.push_back(std::move(step)); });
}

void Win32Windows::EditAppendText(ComponentRef edit, const Text& text) {
  OnUiThread([&] {
    if (LayoutWindow* window = WindowOf(edit)) window->EditAppendText(edit.control, text);
  });
}

ByteArray Win32Windows::WindowIcon(ComponentRef window) {
  return OnUiThread([&] {
    LayoutWindow* found = WindowOf(window);
    if (found == nullptr || found->Layout().iconId == 0) return ByteArray();
    return IconFileFromResource(instance_, found->Layout().iconId);
  });
}

LayoutWindow* Win32Windows::WindowOf(ComponentRef component) {
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    if ((*window)->Id() == component.window && (*window)->Handle() != nullptr) return window->get();
  }
  return nullptr;
}

HWND Win32Windows::OwnerWindow() const {
  // The latest window the user can reach: a box owned by a window that a modal window disables
  // would enable it again when it closes.
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    const HWND handle = (*window)->Handle();
    if (handle != nullptr && IsWindowEnabled(handle) && IsWindowVisible(handle)) return handle;
  }
  return windows_.empty() ? nullptr : windows_.front()->Handle();
}

void Win32Windows::FocusComponent(ComponentRef component) {
  OnUiThread([&] {
    if (LayoutWindow* window = WindowOf(component)) window->Focus(component.control);
  });
}

int Win32Windows::ShowMessage(const Text& text, int flags, const Text& title) {
  return OnUiThread([&] {
    const std::wstring body = WithCrLf(ToWide(text));
    const std::wstring caption = title.empty() ? std::wstring(kDefaultMessageTitle) : ToWide(title);
    const int chosen =
        MessageBoxW(OwnerWindow(), body.c_str(), caption.c_str(), static_cast<UINT>(flags));
    // IDOK 1 → 0 (kMessageResultOk), IDYES 6 → 5 (kMessageResultYes), IDNO 7 → 6; a box that
    // could not be shown counts as OK.
    return chosen > 0 ? chosen - 1 : kMessageResultOk;
  });
}

Text Win32Windows::GetText(ComponentRef component) {
  return OnUiThread([&] {
    LayoutWindow* window = WindowOf(component);
    return window == nullptr ? Text() : window->GetText(component.control);
  });
}

void Win32Windows::SetText(ComponentRef component, const Text& text) {
  OnUiThread([&] {
    if (LayoutWindow* window = WindowOf(component)) window->SetText(component.control, text);
  });
}

int Win32Windows::GetInt(ComponentRef component, IntProperty property) {
  return OnUiThread([&] {
    LayoutWindow* window = WindowOf(component);
    return window == nullptr ? 0 : window->GetInt(component.control, property);
  });
}

void Win32Windows::SetInt(ComponentRef component, IntProperty property, int value) {
  OnUiThread([&] {
    if (LayoutWindow* window = WindowOf(component)) window->SetInt(component.control, property, value);
  });
}

void Win32Windows::ReportRuntimeError(int code) {
  // A run-time error ends the program at once, as its host ends it: the exit routine does not run
  // (the state it would release may be what failed) and the windows go with the process.
  std::wstring text = L"运行时错误：" + std::to_wstring(code);
  const std::wstring meaning = RuntimeErrorMeaning(code);
  if (!meaning.empty()) text += L"\r\n" + meaning;
  EndingRoutineOnUiThread();
  try {
    OnUiThread([&] {
      MessageBoxW(OwnerWindow(), text.c_str(), kRuntimeErrorTitle, MB_OK | MB_ICONERROR);
    });
  } catch (...) {
  }
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace rt::win32
