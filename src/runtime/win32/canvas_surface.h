// A canvas's own image: a 32-bit DIB section in a memory device context, drawn with GDI in the
// canvas's font and colours. The canvas window shows it; CanvasToPicture copies it out.
//
// User-interface thread only.
#pragma once

#include <windows.h>

#include "runtime/layout.h"
#include "runtime/text.h"
#include "runtime/win32/handles.h"
#include "runtime/win32/pictures.h"

namespace rt::win32 {

class CanvasSurface {
 public:
  CanvasSurface() = default;
  ~CanvasSurface();
  CanvasSurface(const CanvasSurface&) = delete;
  CanvasSurface& operator=(const CanvasSurface&) = delete;

  // Gives the image the size (cleared to white when it changes); false when it has none.
  bool Fit(int width, int height);
  void SetFontSize(int points);
  void SetPen(Colour colour) { pen_ = colour; }
  void SetBrush(Colour colour) { brush_ = colour; }
  void SetTextColour(Colour colour) { text_ = colour; }

  SIZE TextExtent(const Text& text);
  void Rectangle(int left, int top, int right, int bottom);
  void Line(int x1, int y1, int x2, int y2);
  void DrawText(int x, int y, const Text& text);
  // The image as a picture (runtime/picture.h); empty when there is no image.
  ByteArray ToPicture() const;
  // Draws the image at the top left of the device context.
  void Show(HDC dc) const;

 private:
  // The memory device context with the image and the font selected; null when there is none.
  HDC Dc();
  // Takes the image and the font out of the device context, so that they can be deleted.
  void Deselect();

  UniqueMemoryDc dc_;
  Bitmap image_;
  void* bits_ = nullptr;
  HGDIOBJ initialBitmap_ = nullptr;
  UniqueFont font_;
  int fontSize_ = 9;
  Colour pen_ = 0x000000;
  Colour brush_ = 0xFFFFFF;
  Colour text_ = 0x000000;
};

}  // namespace rt::win32
