// The lock screen: a full-screen top-most window that confines the cursor to its password panel
// while two keyboard hooks swallow the system keys, until the right password is typed.
//
// However the lock ends (the right password, the window closed otherwise, the program's exit,
// a run-time error, the end of the user's session), both hooks go, the cursor is freed, the lock
// effect is undone and the policy values are put back as they were when the settings window
// opened.
#pragma once

#include "frame/program.h"

namespace korvane {

void OnLockScreenCreated(Program& p);
void OnLockScreenClick(Program& p, int x, int y, int keys);
void OnLockMessageClick(Program& p, int x, int y, int keys);
void HidePasswordPanel(Program& p);
void OnUnlockPasswordKey(Program& p, int key, int shift);
void TryUnlock(Program& p);
void OnClipTimer(Program& p);
void ClipCursorToPanel(Program& p);
void KeepLockScreenOnTop(Program& p);
void OnLockScreenClosing(Program& p);

// The keys that the hooks let through must reach the lock screen and no window behind it: the
// lock screen to the foreground, the keyboard focus to the password entry while the panel
// shows, else to the lock screen itself.
void FocusLockScreen(Program& p);

// Lifts a lock still in force when the program ends, however it ends (the lock screen goes
// too); nothing when there is none.
void LiftLockAtEnd(Program& p);

}  // namespace korvane
