// Canvases and image buttons on Win32, reached through the windows of Win32Windows on the
// user-interface thread. A canvas draws into its own image (runtime/win32/canvas_surface.h),
// which has the canvas window's current size; an image button is owner-drawn from its pictures
// (runtime/win32/image_button.h).
#pragma once

#include "runtime/canvas.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32Canvas final : public Canvas {
 public:
  explicit Win32Canvas(Win32Windows& windows) : windows_(windows) {}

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

 private:
  // Runs `operation` with the canvas's surface on the user-interface thread; `fallback` when the
  // canvas is not there.
  template <class Operation, class Result = std::invoke_result_t<Operation&, CanvasSurface&>>
  Result WithSurface(ComponentRef canvas, Operation operation, Result fallback = Result()) {
    return windows_.OnUiThread([&]() -> Result {
      LayoutWindow* window = windows_.WindowOf(canvas);
      CanvasSurface* surface = window == nullptr ? nullptr : window->CanvasOf(canvas.control);
      if (surface == nullptr) return fallback;
      return operation(*surface);
    });
  }

  Win32Windows& windows_;
};

}  // namespace rt::win32
