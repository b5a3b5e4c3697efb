// Canvases and image buttons in memory. A canvas is a pixel image of its component's current
// Width and Height, drawn exactly as Windows's GDI draws (outlines one pixel wide, right and
// bottom edges excluded, lines without their end point). Its font is a fixed block font: at size
// s a character cell is round(s * 96 / 72) pixels high and half as wide per byte, and every
// character but the blank fills its cell less a one-pixel margin.
#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "runtime/canvas.h"
#include "runtime/headless/windows_headless.h"
#include "runtime/picture.h"

namespace rt::headless {

class HeadlessCanvas final : public Canvas {
 public:
  explicit HeadlessCanvas(HeadlessWindows& ui) : ui_(ui) {}

  void SetCanvasAutoRedraw(ComponentRef canvas, int on) override;
  void SetCanvasFontSize(ComponentRef canvas, int points) override;
  void SetCanvasPenColor(ComponentRef canvas, Colour colour) override;
  void SetCanvasBrushColor(ComponentRef canvas, Colour colour) override;
  void SetCanvasTextColor(ComponentRef canvas, Colour colour) override;
  int CanvasTextWidth(ComponentRef canvas, const Text& text) override;
  int CanvasTextHeight(ComponentRef canvas, const Text& text) override;
  void CanvasDrawRectangle(ComponentRef canvas, int left, int top, int right, int bottom) override;
  void CanvasDrawLine(ComponentRef canvas, int x1, int y1, int x2, int y2) override;
  void CanvasDrawText(ComponentRef canvas, int x, int y, const Text& text) override;
  ByteArray CanvasToPicture(ComponentRef canvas) override;
  void SetImageButtonPicture(ComponentRef button, ImageButtonState state,
                             const ByteArray& picture) override;

  // --- Inspection --------------------------------------------------------------------------
  struct CanvasState {
    int autoRedraw = 0;
    int fontSize = 9;
    Colour pen = 0x000000;
    Colour brush = 0xFFFFFF;
    Colour text = 0x000000;
    Pixels image;
  };
  CanvasState State(ComponentRef canvas);
  // The picture the button holds for the state, nothing when it has none.
  std::optional<Pixels> ButtonPicture(ComponentRef button, ImageButtonState state);
  // The picture the button shows: the disabled one while Disabled is 1, else the pressed one
  // while it is held down, the hot one while the pointer is over it, the normal one otherwise.
  std::optional<Pixels> ShownPicture(ComponentRef button, bool pointerOver, bool heldDown);

  static int CellHeight(int points) { return (points * 96 + 36) / 72; }

 private:
  using Key = std::pair<std::uint32_t, std::uint32_t>;
  static Key KeyOf(ComponentRef c) { return {c.window, c.control}; }
  // The canvas's state with its image sized to the component; null when the canvas is gone.
  CanvasState* Surface(ComponentRef canvas);  // lock held
  static void Plot(Pixels& image, int x, int y, Colour colour);
  static void Fill(Pixels& image, int left, int top, int right, int bottom, Colour colour);

  HeadlessWindows& ui_;
  std::mutex mutex_;
  std::map<Key, CanvasState> canvases_;
  std::map<std::pair<Key, ImageButtonState>, Pixels> pictures_;
};

}  // namespace rt::headless
