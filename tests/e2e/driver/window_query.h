// Reading windows of another process: texts, classes, rectangles, the control tree.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kv {

// How long one message may take before the target counts as not answering.
inline constexpr UINT kSendTimeoutMs = 5000;

// SendMessageTimeout that throws Failure when the window is gone or does not answer in time.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
             UINT timeoutMs = kSendTimeoutMs);

// WM_GETTEXT, which gives an edit box's current contents across processes.
std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);
std::string HandleJson(HWND window);  // "0x1a2b"

// Every descendant, parents before their children, in the order EnumChildWindows gives.
std::vector<HWND> Descendants(HWND root);
// The first descendant whose control id is `id`; nullptr when there is none.
HWND FindDescendantById(HWND root, int id);
// Visible top-level windows of the process (any process when pid is 0), topmost first.
std::vector<HWND> TopLevelWindows(DWORD pid, bool visibleOnly = true);

// {hwnd, id, class, text, visible, enabled, style, rect:[x,y,w,h] on the screen,
//  client:[x,y,w,h] the client area's origin on the screen and its size, parent: the parent's id}
std::string WindowInfoJson(HWND window);
std::string RectJson(int x, int y, int w, int h);

// Polls `ready` every few milliseconds until it holds or `timeoutMs` have passed.
template <class F>
bool WaitUntil(int timeoutMs, F ready) {
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs < 0 ? 0 : timeoutMs);
  while (true) {
    if (ready()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(10);
  }
}

}  // namespace kv
