// A user's actions and the message boxes they may open.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kv {

// Open message boxes (dialogs of class #32770) of the process, topmost first.
std::vector<HWND> MessageBoxes(DWORD pid);
// {hwnd, title, text, buttons:[{id, text}]}; the text is the static with id 0xFFFF.
std::string MessageBoxJson(HWND box);

// Carries out `send` on a helper thread, because the handler it sets off may open a modal
// message box and not return for as long as it stays open. Waits until the handler returned,
// until a new message box of the process is open, or for `waitMs`, and answers
// {"done":true}, {"done":false,"msgbox":{...}} or {"done":false,"msgbox":null}.
// A Failure of `send` within the wait is thrown on.
std::string Act(DWORD pid, std::function<void()> send, int waitMs);

// A left click at a point of the screen as the mouse makes it (SendInput): it reaches whatever
// window is there, or none when that window takes no input.
void MouseClick(int x, int y);

}  // namespace kv
