#include "runtime/win32/image_button.h"

#include <commctrl.h>

#include "runtime/win32/fault.h"

namespace rt::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x1B;

}  // namespace

ImageButton::~ImageButton() {
  if (window_ != nullptr) RemoveWindowSubclass(window_, SubclassProc, kSubclassId);
}

bool ImageButton::Attach(HWND button) {
  window_ = button;
  if (SetWindowSubclass(button, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
    return true;
  }
  window_ = nullptr;
  return false;
}

void ImageButton::SetPicture(ImageButtonState state, const ByteArray& picture) {
  pictures_[static_cast<int>(state)] = BitmapFromPicture(picture);
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

void ImageButton::Draw(const DRAWITEMSTRUCT& item) const {
  const ImageButtonState state = ShownButtonState((item.itemState & ODS_DISABLED) != 0,
                                                  (item.itemState & ODS_SELECTED) != 0, hot_);
  const Bitmap& picture = pictures_[static_cast<int>(state)];
  if (!picture) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  UniqueMemoryDc source(CreateCompatibleDC(item.hDC));
  if (!source) return;
  SelectedObject selected(source.Get(), picture.handle.Get());
  BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, picture.width, picture.height, source.Get(),
         0, 0, SRCCOPY);
}

LRESULT CALLBACK ImageButton::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
  try {
    auto* button = reinterpret_cast<ImageButton*>(self);
    switch (message) {
      case WM_MOUSEMOVE:
        if (!button->hot_) {
          button->hot_ = true;
          TRACKMOUSEEVENT track{};
          track.cbSize = sizeof track;
          track.dwFlags = TME_LEAVE;
          track.hwndTrack = window;
          TrackMouseEvent(&track);
          InvalidateRect(window, nullptr, FALSE);
        }
        break;
      case WM_MOUSELEAVE:
        button->hot_ = false;
        InvalidateRect(window, nullptr, FALSE);
        break;
      case WM_ERASEBKGND:
        return 1;  // the picture covers the whole button
      case WM_NCDESTROY:
        RemoveWindowSubclass(window, SubclassProc, id);
        button->window_ = nullptr;
        break;
      default:
        break;
    }
  } catch (...) {
    ShowUnexpectedException(L"图形按钮消息");
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace rt::win32
