#include "runtime/runtime_error.h"
#include "runtime/ui.h"

namespace rt {

void UserInterface::Deliver(Handler handler) {
  if (handler == nullptr || program_ == nullptr) return;
  RunGuarded([&] { handler(*program_); });
}

void UserInterface::Deliver(ArgHandler handler, int argument) {
  if (handler == nullptr || program_ == nullptr) return;
  RunGuarded([&] { handler(*program_, argument); });
}

void UserInterface::RunGuarded(const std::function<void()>& routine) {
  try {
    routine();
  } catch (const RuntimeError& error) {
    ReportRuntimeError(error.code);
  }
}

}  // namespace rt
