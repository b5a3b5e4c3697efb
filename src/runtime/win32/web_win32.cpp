#include "runtime/win32/web_win32.h"

namespace rt::win32 {}  // namespace rt::win32
