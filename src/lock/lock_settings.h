// The lock settings window: the lock's message, its password typed twice and its options; the
// button that starts the lock.
#pragma once

#include "frame/program.h"

namespace korvane {

void OpenLockSettings(Program& p);
void OnLockSettingsCreated(Program& p);
void StartLock(Program& p);
void OnLockPasswordKey(Program& p, int key, int shift);
void OnLockConfirmKey(Program& p, int key, int shift);
void CheckAllLockOptions(Program& p);
void ClearLockOptions(Program& p);
void ShowLockOptionsPanel(Program& p);
void HideLockOptionsPanel(Program& p);
void CloseLockSettings(Program& p);

}  // namespace korvane
