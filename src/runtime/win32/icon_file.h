// Icons as pictures: the bytes of an icon file (.ico), made from an icon resource of the program
// and turned back into an icon of one size.
#pragma once

#include <windows.h>

#include "runtime/text.h"

namespace rt::win32 {

// The icon resource `id` of `module` as an icon file with all of its images; empty when the
// resource is missing or damaged.
ByteArray IconFileFromResource(HMODULE module, int id);
// The image of an icon file that fits `size` pixels best, as an icon of that size; null when the
// bytes are no icon file. The caller destroys it.
HICON IconFromFile(const ByteArray& file, int size);

}  // namespace rt::win32
