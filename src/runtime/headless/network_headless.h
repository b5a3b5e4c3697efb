// Seeded network adapters and host name for tests.
#pragma once

#include "runtime/network.h"

namespace rt::headless {

class HeadlessNetwork final : public Network {};

}  // namespace rt::headless
