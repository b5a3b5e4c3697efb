#include "runtime/win32/profile_files_win32.h"

namespace rt::win32 {}  // namespace rt::win32
