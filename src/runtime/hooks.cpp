#include "runtime/hooks.h"


namespace rt {

std::intptr_t Hooks::RunProcedure(HookProcedure procedure, HookHandle hook, int code,
                                  std::uintptr_t message, std::intptr_t record) {
  if (procedure == nullptr || program_ == nullptr) return CallNextHookEx(hook, code, message, record);
  try {
    return procedure(*program_, code, message, record);
  } catch (...) {
    return CallNextHookEx(hook, code, message, record);
  }
}

}  // namespace rt
