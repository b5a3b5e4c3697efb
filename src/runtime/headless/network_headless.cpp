#include "runtime/headless/network_headless.h"

namespace rt::headless {}  // namespace rt::headless
