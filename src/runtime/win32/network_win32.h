// Network adapters and the host name on Win32.
#pragma once

#include "runtime/network.h"

namespace rt::win32 {

class Win32Network final : public Network {};

}  // namespace rt::win32
