#include "runtime/win32/tree_view_win32.h"

namespace rt::win32 {}  // namespace rt::win32
