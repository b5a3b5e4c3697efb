#include "runtime/win32/file_dialog_win32.h"

namespace rt::win32 {}  // namespace rt::win32
