/*
 * Passes each canvas command to the CanvasSurface of the canvas it names, by handing WithSurface a
 * small function that does the work and gives back its result. Pen, brush, text colour and font
 * size are kept in the surface, so they affect later drawing and leave what is already drawn as it
 * is. Image button pictures take another path: the button is looked up through its window.
 */
#include "runtime/win32/canvas_win32.h"

namespace rt::win32 {
namespace {

// The result of commands that have none to give, so that their functions return a value to
// WithSurface just as the measuring ones do.
struct Nothing {};

}  // namespace

void Win32Canvas::SetCanvasAutoRedraw(ComponentRef canvas, int) {
  // The image is always kept: drawing goes into it, and the canvas window shows it.
  WithSurface(canvas, [](CanvasSurface&) { return Nothing{}; });
}

void Win32Canvas::SetCanvasFontSize(ComponentRef canvas, int points) {
  WithSurface(canvas, [&](CanvasSurface& s) { s.SetFontSize(points); return Nothing{}; });
}

void Win32Canvas::SetCanvasPenColor(ComponentRef canvas, Colour colour) {
  WithSurface(canvas, [&](CanvasSurface& s) { s.SetPen(colour); return Nothing{}; });
}

void Win32Canvas::SetCanvasBrushColor(ComponentRef canvas, Colour colour) {
  WithSurface(canvas, [&](CanvasSurface& s) { s.SetBrush(colour); return Nothing{}; });
}

void Win32Canvas::SetCanvasTextColor(ComponentRef canvas, Colour colour) {
  WithSurface(canvas, [&](CanvasSurface& s) { s.SetTextColour(colour); return Nothing{}; });
}

int Win32Canvas::CanvasTextWidth(ComponentRef canvas, const Text& text) {
  // Measured in the surface's present font, so a SetCanvasFontSize call must come first to count.
  // The result is 0 when the text cannot be measured.
  return WithSurface(canvas, [&](CanvasSurface& s) { return static_cast<int>(s.TextExtent(text).cx); });
}

int Win32Canvas::CanvasTextHeight(ComponentRef canvas, const Text& text) {
  return WithSurface(canvas, [&](CanvasSurface& s) { return static_cast<int>(s.TextExtent(text).cy); });
}

void Win32Canvas::CanvasDrawRectangle(ComponentRef canvas, int left, int top, int right,
                                      int bottom) {
  WithSurface(canvas, [&](CanvasSurface& s) { s.Rectangle(left, top, right, bottom); return Nothing{}; });
}

void Win32Canvas::CanvasDrawLine(ComponentRef canvas, int x1, int y1, int x2, int y2) {
  WithSurface(canvas, [&](CanvasSurface& s) { s.Line(x1, y1, x2, y2); return Nothing{}; });
}

void Win32Canvas::CanvasDrawText(ComponentRef canvas, int x, int y, const Text& text) {
  WithSurface(canvas, [&](CanvasSurface& s) { s.DrawText(x, y, text); return Nothing{}; });
}

ByteArray Win32Canvas::CanvasToPicture(ComponentRef canvas) {
  return WithSurface(canvas, [](CanvasSurface& s) { return s.ToPicture(); });
}

void Win32Canvas::SetImageButtonPicture(ComponentRef button, ImageButtonState state,
                                        const ByteArray& picture) {
  windows_.OnUiThread([&] {
    // Both lookups run inside the function given to OnUiThread, together with the use of their
    // result. If either the window or the button is not found, the picture is ignored.
    LayoutWindow* window = windows_.WindowOf(button);
    ImageButton* target = window == nullptr ? nullptr : window->ImageButtonOf(button.control);
    if (target != nullptr) target->SetPicture(state, picture);
  });
}

}  // namespace rt::win32
