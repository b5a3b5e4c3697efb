#include "runtime/headless/list_box_headless.h"

namespace rt::headless {}  // namespace rt::headless
