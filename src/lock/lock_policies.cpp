/*
 * Turns the ticked options into registry values and later returns to the recorded state.
 * SavePolicyState must run before ApplyLockPolicies, or the lock's own values would be recorded as
 * the user's.
 */
#include "lock/lock_policies.h"

namespace korvane {
namespace {

// Sets the value to the number 1, or removes it; results are not read.
void SetOrRemove(Program& p, const LockPolicyValue& policy, bool set) {
  if (set) {
    p.registry.WriteRegistryValue(rt::kCurrentUser, policy.path, 1);
  } else {
    p.registry.DeleteRegistryValue(rt::kCurrentUser, policy.path);
  }
}

}  // namespace

void SavePolicyState(Program& p) {
  for (int i = 0; i < 5; ++i) {
    const bool set = p.registry.ReadRegistryNumber(rt::kCurrentUser, kLockPolicies[i].path) == 1;
    p.globals.savedPolicies[i] = set ? 1 : 0;
  }
}

void ApplyLockPolicies(Program& p) {
  for (const LockPolicyValue& policy : kLockPolicies) {
    // The option index is one ahead of the table position, as lockOptions[0] is no policy: the
    // first entry is governed by lockOptions[1].
    SetOrRemove(p, policy, p.globals.lockOptions[policy.option] == 1);
  }
}

void RestoreLockPolicies(Program& p) {
  for (int i = 0; i < 5; ++i) SetOrRemove(p, kLockPolicies[i], p.globals.savedPolicies[i] == 1);
}

}  // namespace korvane
