#include "runtime/runtime_error.h"
#include "runtime/windows.h"

namespace rt {

void Windows::RunGuarded(const std::function<void()>& routine) {
  try {
    routine();
  } catch (const RuntimeError& error) {
    ReportRuntimeError(error.code);
  }
}

void Windows::RegisterEndingRoutine(std::function<void()> routine) {
  std::lock_guard lock(endingMutex_);
  endingRoutine_ = std::move(routine);
}

void Windows::RunEndingRoutine() {
  if (endingRan_.exchange(true)) return;
  std::function<void()> routine;
  {
    std::lock_guard lock(endingMutex_);
    routine = endingRoutine_;
  }
  if (routine) RunGuarded(routine);
}

}  // namespace rt
