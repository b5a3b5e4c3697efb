// Canvases (hidden drawing surfaces the program paints on) and image buttons (buttons that show
// one of four pictures the program hands them).
//
// Colours are 0x00BBGGRR. A canvas keeps its font size and its pen, brush and text colours from
// one call to the next. Its size is its Width and Height (the windows' properties); what lies
// outside it is not drawn. A canvas or button that no longer exists ignores every call; reading
// from it gives 0 or an empty picture.
#pragma once

#include <cstdint>

#include "runtime/component.h"
#include "runtime/layout.h"
#include "runtime/text.h"

namespace rt {

// The four pictures of an image button, in the order the button needs them.
enum class ImageButtonState : std::uint8_t { Normal, Hot, Pressed, Disabled };

// The picture an image button shows, in every backend: disabled above all, then held down, then
// with the pointer over it.
constexpr ImageButtonState ShownButtonState(bool disabled, bool heldDown, bool pointerOver) {
  if (disabled) return ImageButtonState::Disabled;
  if (heldDown) return ImageButtonState::Pressed;
  if (pointerOver) return ImageButtonState::Hot;
  return ImageButtonState::Normal;
}

class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas() = default;

  // --- Canvas properties ----------------------------------------------------------------------
  // 1: what is drawn stays in the canvas's own image (and is what CanvasToPicture gives) even
  // while the canvas is hidden.
  virtual void SetCanvasAutoRedraw(ComponentRef canvas, int on) = 0;
  // Points; the font face stays the canvas's own.
  virtual void SetCanvasFontSize(ComponentRef canvas, int points) = 0;
  virtual void SetCanvasPenColor(ComponentRef canvas, Colour colour) = 0;    // lines, outlines
  virtual void SetCanvasBrushColor(ComponentRef canvas, Colour colour) = 0;  // fills
  virtual void SetCanvasTextColor(ComponentRef canvas, Colour colour) = 0;

  // --- Drawing --------------------------------------------------------------------------------
  // The size in pixels the text takes in the canvas's font.
  virtual int CanvasTextWidth(ComponentRef canvas, const Text& text) = 0;
  virtual int CanvasTextHeight(ComponentRef canvas, const Text& text) = 0;
  // The outline of (left, top)-(right, bottom), right and bottom excluded, in the pen colour,
  // the inside filled with the brush colour.
  virtual void CanvasDrawRectangle(ComponentRef canvas, int left, int top, int right,
                                   int bottom) = 0;
  // A one-pixel line in the pen colour from (x1, y1) up to, not including, (x2, y2).
  virtual void CanvasDrawLine(ComponentRef canvas, int x1, int y1, int x2, int y2) = 0;
  // The text with its top left at (x, y), in the text colour, with no background of its own.
  virtual void CanvasDrawText(ComponentRef canvas, int x, int y, const Text& text) = 0;
  // The canvas's current content as a picture (a 32-bit BMP file, see runtime/picture.h).
  virtual ByteArray CanvasToPicture(ComponentRef canvas) = 0;

  // --- Image buttons --------------------------------------------------------------------------
  // The button keeps its own copy; a picture it cannot read leaves that state without one.
  virtual void SetImageButtonPicture(ComponentRef button, ImageButtonState state,
                                     const ByteArray& picture) = 0;

  void SetImageButtonNormalImage(ComponentRef b, const ByteArray& p) {
    SetImageButtonPicture(b, ImageButtonState::Normal, p);
  }
  void SetImageButtonHotImage(ComponentRef b, const ByteArray& p) {
    SetImageButtonPicture(b, ImageButtonState::Hot, p);
  }
  void SetImageButtonPressedImage(ComponentRef b, const ByteArray& p) {
    SetImageButtonPicture(b, ImageButtonState::Pressed, p);
  }
  void SetImageButtonDisabledImage(ComponentRef b, const ByteArray& p) {
    SetImageButtonPicture(b, ImageButtonState::Disabled, p);
  }
};

}  // namespace rt
