#include "runtime/headless/tray_headless.h"

namespace rt::headless {}  // namespace rt::headless
