#include "runtime/headless/canvas_headless.h"

#include <cstdlib>

namespace rt::headless {

HeadlessCanvas::CanvasState* HeadlessCanvas::Surface(ComponentRef canvas) {
  if (!ui_.Exists(canvas)) return nullptr;
  const ControlState control = ui_.State(canvas);
  // The first use of a canvas, even a measurement, makes its state with the default colours and
  // font size.
  CanvasState& state = canvases_[KeyOf(canvas)];
  const int width = control.width > 0 ? control.width : 0;
  const int height = control.height > 0 ? control.height : 0;
  // A changed size starts a new white image: what was drawn is lost, while colours, font size and
  // autoRedraw stay.
  if (state.image.width != width || state.image.height != height) {
    state.image.width = width;
    state.image.height = height;
    state.image.rows.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFF);
  }
  return &state;
}

void HeadlessCanvas::Plot(Pixels& image, int x, int y, Colour colour) {
  // Checked before the index is formed: at width 10, x = 10 on row 0 would otherwise land on the
  // first pixel of row 1.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  image.rows[static_cast<std::size_t>(y * image.width + x)] = colour;
}

void HeadlessCanvas::Fill(Pixels& image, int left, int top, int right, int bottom, Colour colour) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) Plot(image, x, y, colour);
  }
}

void HeadlessCanvas::SetCanvasAutoRedraw(ComponentRef canvas, int on) {
  std::lock_guard lock(mutex_);
  if (CanvasState* s = Surface(canvas)) s->autoRedraw = on;
}

void HeadlessCanvas::SetCanvasFontSize(ComponentRef canvas, int points) {
  std::lock_guard lock(mutex_);
  if (CanvasState* s = Surface(canvas)) s->fontSize = points;
}

void HeadlessCanvas::SetCanvasPenColor(ComponentRef canvas, Colour colour) {
  std::lock_guard lock(mutex_);
  if (CanvasState* s = Surface(canvas)) s->pen = colour;
}

void HeadlessCanvas::SetCanvasBrushColor(ComponentRef canvas, Colour colour) {
  std::lock_guard lock(mutex_);
  if (CanvasState* s = Surface(canvas)) s->brush = colour;
}

void HeadlessCanvas::SetCanvasTextColor(ComponentRef canvas, Colour colour) {
  std::lock_guard lock(mutex_);
  if (CanvasState* s = Surface(canvas)) s->text = colour;
}

int HeadlessCanvas::CanvasTextWidth(ComponentRef canvas, const Text& text) {
  std::lock_guard lock(mutex_);
  const CanvasState* s = Surface(canvas);
  // Counted in bytes, as CanvasDrawText advances: at size 9 a cell is 12 high, so each byte takes
  // 6 and "abc" takes 18.
  return s == nullptr ? 0 : static_cast<int>(text.size()) * (CellHeight(s->fontSize) / 2);
}

int HeadlessCanvas::CanvasTextHeight(ComponentRef canvas, const Text&) {
  std::lock_guard lock(mutex_);
  const CanvasState* s = Surface(canvas);
  return s == nullptr ? 0 : CellHeight(s->fontSize);
}

void HeadlessCanvas::CanvasDrawRectangle(ComponentRef canvas, int left, int top, int right,
                                         int bottom) {
  std::lock_guard lock(mutex_);
  CanvasState* s = Surface(canvas);
  if (s == nullptr || right <= left || bottom <= top) return;
  Fill(s->image, left, top, right, bottom, s->pen);
  // The pen's area stays visible only where the brush leaves it, one pixel on each side. From
  // (0,0) to (4,3) the brush gets (1,1) and (2,1); a rectangle 2 pixels wide is all pen.
  Fill(s->image, left + 1, top + 1, right - 1, bottom - 1, s->brush);
}

void HeadlessCanvas::CanvasDrawLine(ComponentRef canvas, int x1, int y1, int x2, int y2) {
  std::lock_guard lock(mutex_);
  CanvasState* s = Surface(canvas);
  if (s == nullptr) return;
  // Bresenham, stopping before the end point.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  // From (0,0) to (3,1) error starts at 2 and the pixels are (0,0), (1,0) and (2,1). Equal end
  // points draw nothing.
  while (x != x2 || y != y2) {
    Plot(s->image, x, y, s->pen);
    // Both tests below use the value from before either step, so one turn can move in x and y
    // together.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void HeadlessCanvas::CanvasDrawText(ComponentRef canvas, int x, int y, const Text& text) {
  std::lock_guard lock(mutex_);
  CanvasState* s = Surface(canvas);
  if (s == nullptr) return;
  const int height = CellHeight(s->fontSize);
  const int byteWidth = height / 2;
  int left = x;
  for (std::size_t i = 0; i < text.size();) {
    const bool wide = GbkCharacterLength(text, i) == 2;
    const int width = byteWidth * (wide ? 2 : 1);
    if (text[i] != ' ') Fill(s->image, left + 1, y + 1, left + width - 1, y + height - 1, s->text);
    left += width;
    i += wide ? 2 : 1;
  }
}

ByteArray HeadlessCanvas::CanvasToPicture(ComponentRef canvas) {
  std::lock_guard lock(mutex_);
  const CanvasState* s = Surface(canvas);
  return s == nullptr ? ByteArray() : EncodePicture(s->image);
}

void HeadlessCanvas::SetImageButtonPicture(ComponentRef button, ImageButtonState state,
                                           const ByteArray& picture) {
  if (!ui_.Exists(button)) return;
  // Decoded before the lock is taken, so the work does not hold up other callers. Bytes that do
  // not decode remove the picture held for this state.
  std::optional<Pixels> decoded = DecodePicture(picture);
  std::lock_guard lock(mutex_);
  if (decoded) {
    pictures_[{KeyOf(button), state}] = std::move(*decoded);
  } else {
    pictures_.erase({KeyOf(button), state});
  }
}

// Gives a copy, which later drawing does not change. It does not go through Surface, so the image
// has the size it had at the last call that did.
HeadlessCanvas::CanvasState HeadlessCanvas::State(ComponentRef canvas) {
  std::lock_guard lock(mutex_);
  const auto found = canvases_.find(KeyOf(canvas));
  return found == canvases_.end() ? CanvasState{} : found->second;
}

std::optional<Pixels> HeadlessCanvas::ButtonPicture(ComponentRef button, ImageButtonState state) {
  std::lock_guard lock(mutex_);
  const auto found = pictures_.find({KeyOf(button), state});
  if (found == pictures_.end()) return {};
  return found->second;
}

std::optional<Pixels> HeadlessCanvas::ShownPicture(ComponentRef button, bool pointerOver,
                                                   bool heldDown) {
  const bool disabled = ui_.GetInt(button, IntProperty::Disabled) == 1;
  return ButtonPicture(button, ShownButtonState(disabled, heldDown, pointerOver));
}

}  // namespace rt::headless
