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

// The window with the keyboard focus in the foreground thread; null for none.
HWND FocusWindow();
// The top-level window at the point of the screen; null for none.
HWND WindowAt(int x, int y);
// Makes `window` top-most and the foreground window, then waits until another top-level window
// is at (x, y) again: {elapsedMs, topmost} (whether `window` is still top-most then). Fails after
// `timeoutMs`.
std::string RaiseAndWait(HWND window, int x, int y, int timeoutMs);

}  // namespace kv
