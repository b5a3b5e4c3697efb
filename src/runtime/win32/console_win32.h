// The console on Win32: its text colour.
#pragma once

#include "runtime/console.h"

namespace rt::win32 {

class Win32Console final : public Console {};

}  // namespace rt::win32
