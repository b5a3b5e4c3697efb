#include "runtime/headless/wmi_headless.h"

namespace rt::headless {}  // namespace rt::headless
