#include "runtime/headless/file_dialog_headless.h"

namespace rt::headless {}  // namespace rt::headless
