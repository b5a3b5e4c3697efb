#include "runtime/headless/canvas_headless.h"

namespace rt::headless {}  // namespace rt::headless
