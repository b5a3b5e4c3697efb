// Pictures on Win32: the PNG resources built into the program and the canvas's BMP pictures, as
// 32-bit top-down DIB sections that a window draws with a memory device context.
#pragma once

#include <windows.h>

#include "runtime/layout.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {

// A bitmap this program created, with its size.
struct Bitmap {
  UniqueBitmap handle;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return static_cast<bool>(handle); }
};

// A DIB section of the size, its pixels (0x00RRGGBB words, top row first) at `bits`; empty when
// Windows refuses.
Bitmap CreateDib(int width, int height, void** bits);

// An image file (PNG, JPEG, BMP ...) decoded by the Windows Imaging Component; empty when it
// cannot be decoded.
Bitmap BitmapFromImageFile(PictureBytes file);

// A picture as the canvas gives them (runtime/picture.h); empty when it is not one.
Bitmap BitmapFromPicture(const ByteArray& picture);

// Draws the whole bitmap stretched over `area` of the device context.
void DrawStretched(HDC dc, const Bitmap& bitmap, const RECT& area);

}  // namespace rt::win32
