#include "runtime/headless/hooks_headless.h"

namespace rt::headless {}  // namespace rt::headless
