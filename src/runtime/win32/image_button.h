// An image button: an owner-drawn button that shows one of its four pictures, the disabled one
// while it is disabled, the pressed one while it is held down, the hot one while the pointer is
// over it and the normal one otherwise. A state without a picture shows the button face.
//
// User-interface thread only.
#pragma once

#include <windows.h>

#include "runtime/canvas.h"
#include "runtime/win32/pictures.h"

namespace rt::win32 {

class ImageButton {
 public:
  ImageButton() = default;
  ImageButton(const ImageButton&) = delete;
  ImageButton& operator=(const ImageButton&) = delete;
  ~ImageButton();

  // Follows the pointer over the button (for the hot picture); false when Windows refuses.
  bool Attach(HWND button);
  // Keeps a copy of the picture for the state; one it cannot read leaves the state without one.
  void SetPicture(ImageButtonState state, const ByteArray& picture);
  // WM_DRAWITEM for the button.
  void Draw(const DRAWITEMSTRUCT& item) const;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);

  HWND window_ = nullptr;
  bool hot_ = false;
  Bitmap pictures_[4];
};

}  // namespace rt::win32
