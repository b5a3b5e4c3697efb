#include "runtime/win32/console_win32.h"

namespace rt::win32 {}  // namespace rt::win32
