#include "runtime/headless/web_headless.h"

namespace rt::headless {}  // namespace rt::headless
