// Image buttons painted by the program: each button's four state pictures drawn on the window's
// hidden scratch canvas and handed to the button.
#pragma once

#include "frame/program.h"

namespace korvane {

// Makes the canvas the hidden drawing surface that PaintImageButton draws on.
void SelectCanvas(Program& p, rt::ComponentRef canvas);

// Paints the normal, disabled, hot and pressed pictures of the button, each of the button's
// size with the caption centred (one pixel right and down when pressed), and hands them to it.
void PaintImageButton(Program& p, rt::ComponentRef button, const rt::Text& caption,
                      int fontSize = 11);

}  // namespace korvane
