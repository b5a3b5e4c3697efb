#include "runtime/headless/profile_files_headless.h"

namespace rt::headless {}  // namespace rt::headless
