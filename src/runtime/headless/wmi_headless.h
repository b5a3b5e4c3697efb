// Canned WMI answers for tests.
#pragma once

#include "runtime/wmi.h"

namespace rt::headless {

class HeadlessWmi final : public Wmi {};

}  // namespace rt::headless
