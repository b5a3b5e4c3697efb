// In-memory hooks, cursor clipping and window positions for tests.
#pragma once

#include "runtime/hooks.h"

namespace rt::headless {

class HeadlessHooks final : public Hooks {};

}  // namespace rt::headless
