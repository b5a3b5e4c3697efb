/*
 * Runs a routine and reports a RuntimeError by its code; other exceptions pass through.
 */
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

}  // namespace rt
