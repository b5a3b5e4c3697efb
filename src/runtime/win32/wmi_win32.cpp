#include "runtime/win32/wmi_win32.h"

namespace rt::win32 {}  // namespace rt::win32
