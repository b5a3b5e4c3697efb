// The record file on Win32.
#pragma once

#include "runtime/database.h"

namespace rt::win32 {

class Win32Database final : public Database {};

}  // namespace rt::win32
