#include "runtime/win32/list_view_win32.h"

namespace rt::win32 {}  // namespace rt::win32
