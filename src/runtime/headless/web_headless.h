// Canned web pages for tests.
#pragma once

#include "runtime/web.h"

namespace rt::headless {

class HeadlessWeb final : public Web {};

}  // namespace rt::headless
