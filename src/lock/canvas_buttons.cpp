/*
 * Draws a button's four state pictures one after another on a single canvas and passes each to the
 * button. SelectCanvas stores the canvas in the globals and PaintImageButton finds it there, so a
 * canvas must be selected first and must exist until the last button is painted. The look of each
 * state comes from a table whose rows build on the colours left by earlier rows.
 */
#include "lock/canvas_buttons.h"

namespace korvane {
namespace {

using rt::Colour;
using rt::ComponentRef;
using rt::ImageButtonState;
using rt::IntProperty;

constexpr Colour kKeep = rt::kDefaultColour;  // the canvas keeps the colour it has

// One picture: the colours set before its rectangle, what is drawn after it, and where the
// caption goes.
struct PictureStep {
  ImageButtonState state;
  Colour textBefore, penBefore, brushBefore;
  Colour textAfter;
  Colour edgePen;  // the pen of the top and left edges; kKeep: no edges
  int captionOffset;
};

constexpr Colour kRed = 0x000000FF;
constexpr Colour kBlack = 0x00000000;
constexpr Colour kWhite = 0x00FFFFFF;

// Row order matters because kKeep leaves the previous colour in force. Disabled draws its
// rectangle with the pen and brush of Normal, and Pressed writes its caption in the red that Hot
// set.
constexpr PictureStep kSteps[] = {
    {ImageButtonState::Normal, kRed, 0x00C68200, 0x00DEDFDE, kKeep, kKeep, 0},
    {ImageButtonState::Disabled, kKeep, kKeep, kKeep, 0x00848284, kKeep, 0},
    {ImageButtonState::Hot, kRed, kBlack, 0x0084CFFF, kKeep, kWhite, 0},
    {ImageButtonState::Pressed, kKeep, kWhite, 0x00C6D7DE, kKeep, kBlack, 1},
};

ComponentRef CurrentCanvas(const Globals& g) {
  return {g.currentCanvasWindow, g.currentCanvasControl, rt::ComponentKind::Canvas};
}

}  // namespace

void SelectCanvas(Program& p, ComponentRef canvas) {
  p.ui.SetInt(canvas, IntProperty::Visible, 0);
  p.canvas.SetCanvasAutoRedraw(canvas, 1);
  p.globals.currentCanvasWindow = canvas.window;
  p.globals.currentCanvasControl = canvas.control;
}

void PaintImageButton(Program& p, ComponentRef button, const rt::Text& caption, int fontSize) {
  rt::Canvas& canvas = p.canvas;
  const ComponentRef c = CurrentCanvas(p.globals);
  // The font size and the canvas size must be set before the caption is measured. A canvas 80 wide
  // and a caption 30 wide give x = (80 - 30) / 2 = 25, and 26 in the pressed picture.
  canvas.SetCanvasFontSize(c, fontSize);
  p.ui.SetInt(c, IntProperty::Width, p.ui.GetInt(button, IntProperty::Width));
  p.ui.SetInt(c, IntProperty::Height, p.ui.GetInt(button, IntProperty::Height));
  const auto width = [&] { return p.ui.GetInt(c, IntProperty::Width); };
  const auto height = [&] { return p.ui.GetInt(c, IntProperty::Height); };
  const int x = rt::IntegerDivide(width() - canvas.CanvasTextWidth(c, caption), 2);
  const int y = rt::IntegerDivide(height() - canvas.CanvasTextHeight(c, caption), 2);

  for (const PictureStep& step : kSteps) {
    if (step.textBefore != kKeep) canvas.SetCanvasTextColor(c, step.textBefore);
    if (step.penBefore != kKeep) canvas.SetCanvasPenColor(c, step.penBefore);
    if (step.brushBefore != kKeep) canvas.SetCanvasBrushColor(c, step.brushBefore);
    // Covers the whole canvas, and with it the picture of the previous state.
    canvas.CanvasDrawRectangle(c, 0, 0, width(), height());
    if (step.textAfter != kKeep) canvas.SetCanvasTextColor(c, step.textAfter);
    if (step.edgePen != kKeep) {
      canvas.SetCanvasPenColor(c, step.edgePen);
      canvas.CanvasDrawLine(c, 0, 0, width() - 1, 0);
      canvas.CanvasDrawLine(c, 0, 0, 0, height() - 1);
    }
    canvas.CanvasDrawText(c, x + step.captionOffset, y + step.captionOffset, caption);
    const rt::ByteArray picture = canvas.CanvasToPicture(c);
    canvas.SetImageButtonPicture(button, step.state, picture);
  }
}

}  // namespace korvane
