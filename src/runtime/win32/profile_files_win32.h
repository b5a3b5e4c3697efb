// Profile (INI) files on Win32.
#pragma once

#include "runtime/profile_files.h"

namespace rt::win32 {

class Win32ProfileFiles final : public ProfileFiles {};

}  // namespace rt::win32
