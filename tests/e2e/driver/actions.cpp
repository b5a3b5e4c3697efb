/*
 * Sets off actions in another process and reports what came of them. Act notes which message boxes
 * are already open, runs the action on a helper thread, and then watches for either the thread's
 * event or a box that was not there before. The two threads share one PendingAction, which lives
 * until the last of them lets go of it.
 */
#include "actions.h"

#include <algorithm>
#include <memory>
#include <string>

#include "failure.h"
#include "json.h"
#include "window_query.h"

namespace kv {
namespace {

constexpr int kMessageTextId = 0xFFFF;

struct PendingAction {
  std::function<void()> send;
  // A manual-reset event stays signalled once set, so repeated polls give the same answer.
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::string error;
  ~PendingAction() { CloseHandle(done); }
};

DWORD WINAPI RunAction(void* param) {
  // The thread owns a reference: the driver may stop waiting long before the handler returns.
  std::unique_ptr<std::shared_ptr<PendingAction>> owner(
      static_cast<std::shared_ptr<PendingAction>*>(param));
  PendingAction& action = **owner;
  // An exception must not leave a thread procedure, so its text is kept for Act to throw again on
  // the caller's thread.
  try {
    action.send();
  } catch (const std::exception& e) {
    action.error = e.what();
  }
  // Comes after the error is stored, so whoever sees the event set can read a finished error text.
  SetEvent(action.done);
  return 0;
}

}  // namespace

std::vector<HWND> MessageBoxes(DWORD pid) {
  std::vector<HWND> boxes;
  for (HWND window : TopLevelWindows(pid)) {
    if (ClassName(window) == L"#32770") boxes.push_back(window);
  }
  return boxes;
}

std::string MessageBoxJson(HWND box) {
  std::vector<std::string> buttons;
  std::wstring text;
  for (HWND child : Descendants(box)) {
    if (GetDlgCtrlID(child) == kMessageTextId) text = WindowText(child);
    if (lstrcmpiW(ClassName(child).c_str(), L"Button") == 0 && IsWindowVisible(child)) {
      buttons.push_back(json::Object()
                            .Add("id", json::Int(GetDlgCtrlID(child)))
                            .Add("text", json::Quote(WindowText(child)))
                            .Str());
    }
  }
  return json::Object()
      .Add("hwnd", json::Quote(HandleJson(box)))
      .Add("title", json::Quote(WindowText(box)))
      .Add("text", json::Quote(text))
      .Add("buttons", json::Array(buttons))
      .Str();
}

std::string Act(DWORD pid, std::function<void()> send, int waitMs) {
  // Taken before the action starts; otherwise a box it opens at once would count as an old one.
  std::vector<HWND> before = MessageBoxes(pid);
  auto action = std::make_shared<PendingAction>();
  action->send = std::move(send);
  auto* owner = new std::shared_ptr<PendingAction>(action);
  HANDLE thread = CreateThread(nullptr, 0, RunAction, owner, 0, nullptr);
  if (!thread) {
    // No thread has taken over the reference, so it is freed here.
    delete owner;
    throw Failure("cannot start a thread");
  }
  // Closing the handle does not stop the thread.
  CloseHandle(thread);

  HWND opened = nullptr;
  bool done = WaitUntil(waitMs, [&] {
    if (WaitForSingleObject(action->done, 0) == WAIT_OBJECT_0) return true;
    for (HWND box : MessageBoxes(pid)) {
      if (std::find(before.begin(), before.end(), box) == before.end()) opened = box;
    }
    return opened != nullptr;
  }) && !opened;
  if (done) {
    // The error is read only once the event is set; until then the helper thread may still write
    // it.
    if (!action->error.empty()) throw Failure(action->error);
    return json::Object().Add("done", "true").Str();
  }
  return json::Object()
      .Add("done", "false")
      .Add("msgbox", opened ? MessageBoxJson(opened) : std::string(json::kNull))
      .Str();
}

void MouseClick(int x, int y) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (width <= 0 || height <= 0) throw Failure("no screen size");
  if (x < 0 || y < 0 || x >= width || y >= height)
    throw Failure("(" + std::to_string(x) + ", " + std::to_string(y) + ") is off the screen");
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) input.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 over the screen; aim at the pixel's middle.
  inputs[0].mi.dx = static_cast<LONG>((x * 65536LL + 32768) / width);
  // With a height of 1080, y = 100 gives (6553600 + 32768) / 1080 = 6098, which maps back to about
  // 100.49, inside pixel 100.
  inputs[0].mi.dy = static_cast<LONG>((y * 65536LL + 32768) / height);
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  if (SendInput(3, inputs, sizeof(INPUT)) != 3)
    throw Failure("SendInput failed: error " + std::to_string(GetLastError()));
}

}  // namespace kv
