// What the lock's tests need beyond a user's clicks: real key presses (SendInput) with a
// low-level keyboard hook of the driver's own that shows which of them went past the program's
// hooks, the cursor's confinement, and a window of another program pushed in front.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kv {

// Installs the driver's own low-level keyboard hook, on a thread of its own, once. Hooks
// installed later (the program's) see each key first; a key they swallow never reaches it.
void StartKeyWatch();
// Presses and releases each virtual key with SendInput, one after the other, then waits
// `settleMs`: {seen: the keys whose press the driver's hook saw (StartKeyWatch first), down: the
// keys the system counted as held down between press and release (a key a hook swallows is not)}.
std::string SendKeys(const std::vector<int>& keys, int settleMs);

// {rect:[left, top, right, bottom], free}: GetClipCursor, and whether it is the whole screen.
std::string ClipCursorJson();
// {x, y}; and moving the cursor there (the confinement, if any, holds it back).
std::string CursorJson();
void SetCursor(int x, int y);
// The left mouse button pressed (or released) where the cursor is, through SendInput.
void MouseButton(bool down);

// {topmost, alpha}: WS_EX_TOPMOST of the window, and its layered alpha (255 when not layered).
std::string LayerJson(HWND window);
// The colours (0x00BBGGRR, as COLORREF) of the screen's pixels in the rectangle, each with its
// number of pixels: [[colour, count], ...], the most frequent first.
std::string ColoursJson(int x, int y, int width, int height);

// Presses `first`, presses and releases `second`, releases `first` (Alt+F4, Ctrl+Esc), then
// waits `settleMs`.
void SendChord(int first, int second, int settleMs);

// A visible top-level window of the driver's own, of the class and with the caption given, on a
// thread of its own that logs the key presses (WM_KEYDOWN, WM_SYSKEYDOWN) it receives. A class
// named "Shell_TrayWnd" stands in for Explorer's taskbar.
HWND MakeProbeWindow(const std::wstring& className, const std::wstring& caption);
// Makes the probe window the foreground window with the keyboard focus, presses and releases
// each key and then the marker key Q, and gives {got: the keys the window received, Q left out,
// rounds}. A round whose Q did not arrive (the focus was taken away meanwhile) is tried again,
// for `timeoutMs` at most, so that the keys of the answer went to a window that held the focus
// from before the first of them to after the last.
std::string KeysToProbeWindow(HWND window, const std::vector<int>& keys, int timeoutMs);
// The keys the probe windows received since the last look or since the marker of the last
// KeysToProbeWindow: [[hwnd, key], ...].
std::string ProbeKeysJson();

// The window with the keyboard focus in the foreground thread; null for none.
HWND FocusWindow();
// The top-level window at the point of the screen; null for none.
HWND WindowAt(int x, int y);
// Makes `window` top-most and the foreground window, then waits until another top-level window
// is at (x, y) again: {elapsedMs, topmost} (whether `window` is still top-most then). Fails after
// `timeoutMs`.
std::string RaiseAndWait(HWND window, int x, int y, int timeoutMs);

}  // namespace kv
