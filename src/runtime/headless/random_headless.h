// Random numbers for tests: a sequence the test gives.
#pragma once

#include "runtime/random.h"

namespace rt::headless {

class HeadlessRandom final : public Random {};

}  // namespace rt::headless
