#include "runtime/headless/tree_view_headless.h"

namespace rt::headless {}  // namespace rt::headless
