// Random numbers on Win32.
#pragma once

#include "runtime/random.h"

namespace rt::win32 {

class Win32Random final : public Random {};

}  // namespace rt::win32
