// How the backend makes a layout's controls: the Win32 class and styles of each kind, what a
// control holds from its creation, and the frame of a group box. One definition, which the
// backend uses and by which bench/floor_window.cpp makes the same window plainly.
#pragma once

#include <windows.h>

#include "runtime/layout.h"

namespace rt::win32 {

struct WindowKind {
  const wchar_t* className;
  DWORD style;    // beyond WS_CHILD, WS_CLIPSIBLINGS and WS_VISIBLE
  DWORD exStyle;
};

// The Win32 class and styles of a control (controls_create.cpp); className null for kinds that
// have no window. Picture boxes and group boxes are of `containerClass`, which the caller
// registers.
WindowKind KindOf(const ControlLayout& layout, const wchar_t* containerClass);

// What the control `window` made for `layout` holds from its creation on and keeps no state
// of ours for: tab pages, list-view and grid columns, tree items, the progress bar's range, a
// combo box's closed height (controls_create.cpp).
void FillControl(HWND window, const ControlLayout& layout);

// The etched frame and the caption of a group box, in `font` and `textColour` (the window's
// own text colour for kDefaultColour) (layout_window.cpp).
void PaintGroupFrame(HWND container, HDC dc, HFONT font, Colour textColour);

}  // namespace rt::win32
