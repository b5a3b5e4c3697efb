/*
 * Turns pixel grids into BMP bytes and back. The encoder writes one fixed layout, while the
 * decoder takes the pixel offset, depth and row order from the header it is given. Header fields
 * go through small byte-wise helpers, so neither alignment nor the machine's byte order matters.
 * The helpers check no bounds: the callers make sure first that the block holds both headers.
 */
#include "runtime/picture.h"

#include <cstring>

namespace rt {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 1 << 15;

void Put16(ByteArray& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(ByteArray& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Get32(const ByteArray& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | in[at + static_cast<std::size_t>(i)];
  return v;
}

std::uint16_t Get16(const ByteArray& in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

}  // namespace

ByteArray EncodePicture(const Pixels& pixels) {
  const auto imageSize = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
  const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
  // The zero fill supplies the header fields not written below, among them the compression field
  // at 30, where 0 means uncompressed.
  ByteArray out(offset + imageSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, static_cast<std::uint32_t>(offset));
  Put32(out, 14, kInfoHeaderSize);
  Put32(out, 18, static_cast<std::uint32_t>(pixels.width));
  Put32(out, 22, static_cast<std::uint32_t>(pixels.height));  // positive: bottom-up rows
  Put16(out, 26, 1);
  Put16(out, 28, 32);
  Put32(out, 34, static_cast<std::uint32_t>(imageSize));
  std::size_t at = offset;
  // Four bytes a pixel make every row a multiple of four long, so no row padding is written.
  for (int y = pixels.height - 1; y >= 0; --y) {
    for (int x = 0; x < pixels.width; ++x) {
      const Colour c = pixels.At(x, y);
      out[at++] = static_cast<std::uint8_t>(c >> 16);  // blue
      out[at++] = static_cast<std::uint8_t>(c >> 8);   // green
      out[at++] = static_cast<std::uint8_t>(c);        // red
      out[at++] = 0;
    }
  }
  return out;
}

std::optional<Pixels> DecodePicture(const ByteArray& in) {
  if (in.size() < kFileHeaderSize + kInfoHeaderSize || in[0] != 'B' || in[1] != 'M') return {};
  const std::uint32_t offset = Get32(in, 10);
  if (Get32(in, 14) < kInfoHeaderSize) return {};
  const auto width = static_cast<std::int32_t>(Get32(in, 18));
  const auto rawHeight = static_cast<std::int32_t>(Get32(in, 22));
  const std::uint16_t bits = Get16(in, 28);
  const std::uint32_t compression = Get32(in, 30);
  // The side limit keeps y * width + x within an int (at most 2^30 - 1), and the lower bound on
  // rawHeight lets it be negated without overflow.
  if (width <= 0 || width > kMaxSide || rawHeight == 0 || rawHeight > kMaxSide ||
      rawHeight < -kMaxSide || (bits != 24 && bits != 32) || compression != 0) {
    return {};
  }
  const bool bottomUp = rawHeight > 0;
  const int height = bottomUp ? rawHeight : -rawHeight;
  const std::size_t bytesPerPixel = bits / 8;
  // Rows are padded to four bytes: 3 pixels of 24 bits take 9 bytes, and (9 + 3) & ~3 gives 12.
  const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
  // Testing offset first keeps the subtraction from wrapping; dividing avoids a large product. The
  // stride is at least 4, so never zero.
  if (offset > in.size() || (in.size() - offset) / stride < static_cast<std::size_t>(height)) return {};
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rows.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::size_t row = offset + stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const std::size_t p = row + static_cast<std::size_t>(x) * bytesPerPixel;
      pixels.rows[static_cast<std::size_t>(y * width + x)] = Rgb(in[p + 2], in[p + 1], in[p]);
    }
  }
  return pixels;
}

}  // namespace rt
