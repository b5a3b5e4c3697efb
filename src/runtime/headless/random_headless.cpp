#include "runtime/headless/random_headless.h"

namespace rt::headless {}  // namespace rt::headless
