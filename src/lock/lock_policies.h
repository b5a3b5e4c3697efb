// The five per-user policy values a lock sets or removes: recorded when the settings window
// opens, applied when the lock screen is created, restored when the lock ends.
#pragma once

#include "frame/program.h"

namespace korvane {

struct LockPolicyValue {
  int option;        // the index into lockOptions (0-based) of the option that sets it
  const char* path;  // under HKEY_CURRENT_USER, the value's name after the last backslash
};

inline constexpr LockPolicyValue kLockPolicies[5] = {
    {1, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\DisableLockWorkstation"},
    {2, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\DisableTaskMgr"},
    {3, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\DisableChangePassword"},
    {4, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoLogOff"},
    {5, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoClose"},
};

// savedPolicies[i] := 1 when the value holds the number 1, else 0 (absent or any other value).
void SavePolicyState(Program& p);
// Each value set to 1 when its option is ticked, removed otherwise.
void ApplyLockPolicies(Program& p);
// Each value set to 1 when it was recorded as set, removed otherwise.
void RestoreLockPolicies(Program& p);

}  // namespace korvane
