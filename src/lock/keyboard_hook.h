// The low-level keyboard hook of a lock: it swallows the keys that could leave or bypass the
// lock screen (Alt, Tab, F4, Esc, Ctrl, both Windows keys) and lets every other key through.
#pragma once

#include <cstdint>

#include "frame/program.h"

namespace korvane {

// The hook procedure: 1 (swallowed) for the seven keys, 0 for any other key when code is 0;
// for any other code the next hook's answer.
std::intptr_t LockKeyboardProc(Program& p, int code, std::uintptr_t message, std::intptr_t record);

// Installs LockKeyboardProc for the whole desktop; the handle, 0 when refused.
rt::HookHandle InstallLockHook(Program& p);

// Removes both hooks of the lock (keyboardHook first) and forgets their handles.
void RemoveLockHooks(Program& p);

}  // namespace korvane
