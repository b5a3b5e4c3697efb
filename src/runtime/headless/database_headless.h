// The record file for tests.
#pragma once

#include "runtime/database.h"

namespace rt::headless {

class HeadlessDatabase final : public Database {};

}  // namespace rt::headless
