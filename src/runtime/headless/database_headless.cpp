#include "runtime/headless/database_headless.h"

namespace rt::headless {}  // namespace rt::headless
