#include "runtime/headless/list_view_headless.h"

namespace rt::headless {}  // namespace rt::headless
