#include "runtime/headless/grid_headless.h"

namespace rt::headless {}  // namespace rt::headless
