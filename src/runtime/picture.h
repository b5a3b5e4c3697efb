// Pictures as the canvas gives them and image buttons take them: the bytes of a 32-bit BMP file
// (BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER, rows stored bottom-up, pixels B, G, R, 0).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/layout.h"
#include "runtime/text.h"

namespace rt {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<Colour> rows;  // top row first, each pixel 0x00BBGGRR

  Colour At(int x, int y) const { return rows[static_cast<std::size_t>(y * width + x)]; }
};

ByteArray EncodePicture(const Pixels& pixels);
// Any uncompressed 24- or 32-bit BMP, either row order; nothing for anything else.
std::optional<Pixels> DecodePicture(const ByteArray& bytes);

}  // namespace rt
