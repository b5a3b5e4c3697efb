// An in-memory console for tests: it records what is asked of it.
#pragma once

#include "runtime/console.h"

namespace rt::headless {

class HeadlessConsole final : public Console {};

}  // namespace rt::headless
