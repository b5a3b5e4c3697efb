// A window as Windows itself names it (its HWND), for the few calls that take one.
#pragma once

#include <cstdint>

namespace rt {

using NativeWindow = std::uintptr_t;

}  // namespace rt
