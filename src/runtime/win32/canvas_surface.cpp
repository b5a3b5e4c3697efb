/*
 * Keeps one memory device context and draws into a 32-bit image selected in it, so the picture
 * lasts between paints and its pixels can be read directly. Fit makes the image and must succeed
 * before Rectangle, Line or DrawText have any effect; measuring text works without an image. Dc
 * creates the context and the font on first need, and the drawing methods go through it. GDI does
 * not properly delete an object that is still selected, so the image and font are taken out before
 * they are replaced or destroyed.
 */
#include "runtime/win32/canvas_surface.h"

#include "runtime/win32/fonts.h"
#include "runtime/win32/gbk.h"

namespace rt::win32 {
namespace {

int PixelsPerInch() {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

// Members are destroyed in reverse order, the font and image before the device context, so both
// must be deselected first.
CanvasSurface::~CanvasSurface() { Deselect(); }

void CanvasSurface::Deselect() {
  if (!dc_) return;
  if (initialBitmap_ != nullptr) SelectObject(dc_.Get(), initialBitmap_);
  initialBitmap_ = nullptr;
  SelectObject(dc_.Get(), GetStockObject(SYSTEM_FONT));
}

bool CanvasSurface::Fit(int width, int height) {
  // An unchanged size keeps what has been drawn. Any other size discards the image, even when no
  // new one can be made.
  if (image_ && image_.width == width && image_.height == height) return true;
  Deselect();
  image_ = Bitmap{};
  bits_ = nullptr;
  if (width <= 0 || height <= 0) return false;
  if (!dc_) {
    dc_.Reset(CreateCompatibleDC(nullptr));
    if (!dc_) return false;
  }
  image_ = CreateDib(width, height, &bits_);
  if (!image_) return false;
  initialBitmap_ = SelectObject(dc_.Get(), image_.handle.Get());
  auto* pixels = static_cast<std::uint32_t*>(bits_);
  for (int i = 0; i < width * height; ++i) pixels[i] = 0x00FFFFFF;
  return true;
}

void CanvasSurface::SetFontSize(int points) {
  // A new size only drops the old font; Dc makes the new one when it is next needed.
  if (points == fontSize_ && font_) return;
  fontSize_ = points;
  if (dc_) SelectObject(dc_.Get(), GetStockObject(SYSTEM_FONT));
  font_.Reset();
}

HDC CanvasSurface::Dc() {
  if (!dc_) {
    dc_.Reset(CreateCompatibleDC(nullptr));
    if (!dc_) return nullptr;
  }
  if (!font_) {
    // The negative height asks GDI for character height without internal leading. At 96 pixels per
    // inch, 9 points give MulDiv(9, 96, 72) = 12 pixels.
    font_.Reset(CreateFontW(-MulDiv(fontSize_, PixelsPerInch(), 72), 0, 0, 0, FW_NORMAL, FALSE,
                            FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kDefaultFace));
  }
  if (font_) SelectObject(dc_.Get(), font_.Get());
  return dc_.Get();
}

SIZE CanvasSurface::TextExtent(const Text& text) {
  SIZE extent{0, 0};
  const HDC dc = Dc();
  if (dc == nullptr) return extent;
  const std::wstring wide = ToWide(text);
  if (!GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent)) return {};
  return extent;
}

void CanvasSurface::Rectangle(int left, int top, int right, int bottom) {
  const HDC dc = Dc();
  if (dc == nullptr || !image_) return;
  UniqueGdiObject pen(CreatePen(PS_SOLID, 1, pen_));
  UniqueGdiObject brush(CreateSolidBrush(brush_));
  if (!pen || !brush) return;
  // Declared after the pen and brush so that these two are destroyed before them.
  SelectedObject usePen(dc, pen.Get());
  SelectedObject useBrush(dc, brush.Get());
  ::Rectangle(dc, left, top, right, bottom);
}

void CanvasSurface::Line(int x1, int y1, int x2, int y2) {
  const HDC dc = Dc();
  if (dc == nullptr || !image_) return;
  UniqueGdiObject pen(CreatePen(PS_SOLID, 1, pen_));
  if (!pen) return;
  SelectedObject usePen(dc, pen.Get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void CanvasSurface::DrawText(int x, int y, const Text& text) {
  const HDC dc = Dc();
  if (dc == nullptr || !image_) return;
  const std::wstring wide = ToWide(text);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text_);
  TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

ByteArray CanvasSurface::ToPicture() const {
  if (!image_ || bits_ == nullptr) return {};
  // GDI may batch drawing calls; the flush completes them before the pixels are read from memory.
  GdiFlush();
  Pixels pixels;
  pixels.width = image_.width;
  pixels.height = image_.height;
  pixels.rows.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
  const auto* in = static_cast<const std::uint32_t*>(bits_);
  for (std::size_t i = 0; i < pixels.rows.size(); ++i) {
    const std::uint32_t c = in[i];  // 0x00RRGGBB to 0x00BBGGRR
    // Swaps red and blue and clears the top byte: 0x00FF8000 becomes 0x000080FF.
    pixels.rows[i] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  return EncodePicture(pixels);
}

void CanvasSurface::Show(HDC dc) const {
  if (!image_ || !dc_) return;
  BitBlt(dc, 0, 0, image_.width, image_.height, dc_.Get(), 0, 0, SRCCOPY);
}

}  // namespace rt::win32
