#include "runtime/runtime_error.h"
#include "runtime/windows.h"

namespace rt {

void Windows::Deliver(Handler handler) {
  if (handler == nullptr || program_ == nullptr) return;
  RunGuarded([&] { handler(*program_); });
}

void Windows::Deliver(ArgHandler handler, int argument) {
  if (handler == nullptr || program_ == nullptr) return;
  RunGuarded([&] { handler(*program_, argument); });
}

void Windows::RunGuarded(const std::function<void()>& routine) {
  try {
    routine();
  } catch (const RuntimeError& error) {
    ReportRuntimeError(error.code);
  }
}

}  // namespace rt
