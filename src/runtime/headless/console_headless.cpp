#include "runtime/headless/console_headless.h"

namespace rt::headless {}  // namespace rt::headless
