#include "runtime/win32/list_box_win32.h"

namespace rt::win32 {}  // namespace rt::win32
