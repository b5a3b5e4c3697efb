// In-memory profile (INI) files for tests.
#pragma once

#include "runtime/profile_files.h"

namespace rt::headless {

class HeadlessProfileFiles final : public ProfileFiles {};

}  // namespace rt::headless
