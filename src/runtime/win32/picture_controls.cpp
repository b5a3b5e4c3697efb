// LayoutWindow: image buttons, canvases, picture boxes with pictures, check boxes, the window's
// background picture and the timers that run from the window's creation.
#include "runtime/win32/layout_window.h"

#include <commctrl.h>

namespace rt::win32 {

// Needs control.window to be created already, as the image button attaches to it and the edit box
// is sent messages. Kinds without extra parts fall through to the default and stay as they are.
void LayoutWindow::PrepareLockKinds(Control& control) {
  const ControlLayout& layout = *control.layout;
  switch (layout.kind) {
    case ComponentKind::ImageButton:
      control.imageButton = std::make_unique<ImageButton>();
      control.imageButton->Attach(control.window);
      break;
    case ComponentKind::Canvas:
      // Made without a size here; CanvasOf fits it to the window when it is asked for.
      control.canvas = std::make_unique<CanvasSurface>();
      break;
    case ComponentKind::PictureBox:
      if (!layout.picture.empty()) control.picture = BitmapFromImageFile(layout.picture);
      break;
    case ComponentKind::Label:
      if (layout.backColour != kDefaultColour) {
        control.backBrush.Reset(CreateSolidBrush(layout.backColour));
      }
      break;
    case ComponentKind::EditBox:
      if (layout.password) SendMessageW(control.window, EM_SETPASSWORDCHAR, L'*', 0);
      // The limit counts characters, as the edit box does: a Chinese character counts one.
      if (layout.typingLimit > 0) {
        SendMessageW(control.window, EM_SETLIMITTEXT, static_cast<WPARAM>(layout.typingLimit), 0);
      }
      break;
    default:
      break;
  }
}

CanvasSurface* LayoutWindow::CanvasOf(std::uint32_t id) {
  Control* control = Find(id);
  if (control == nullptr || control->window == nullptr || !control->canvas) return nullptr;
  RECT client{};
  GetClientRect(control->window, &client);
  // Fitted on each request, so the image follows a canvas window that has changed size. The
  // Control keeps ownership of the returned surface.
  control->canvas->Fit(client.right - client.left, client.bottom - client.top);
  return control->canvas.get();
}

ImageButton* LayoutWindow::ImageButtonOf(std::uint32_t id) {
  Control* control = Find(id);
  if (control == nullptr || control->window == nullptr) return nullptr;
  return control->imageButton.get();
}

bool LayoutWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return false;
  const Control* control = Find(static_cast<std::uint32_t>(item.CtlID));
  // The id alone is not enough: the handle must match too, so that a button with the same id in
  // another window is not drawn as this one. False tells the caller that nothing was drawn.
  if (control == nullptr || control->window != item.hwndItem || !control->imageButton) return false;
  control->imageButton->Draw(item);
  return true;
}

bool LayoutWindow::PaintBackground(HDC dc) {
  if (!background_ || window_ == nullptr) return false;
  RECT client{};
  GetClientRect(window_, &client);
  DrawStretched(dc, background_, client);
  return true;
}

// Needs window_ to exist, because SetTimer with a null window ignores the id given and picks its
// own. With the layout id as timer id, WM_TIMER names the control directly.
void LayoutWindow::StartLayoutTimers() {
  for (Control& control : controls_) {
    const ControlLayout& layout = *control.layout;
    if (layout.kind != ComponentKind::Timer || layout.timerInterval <= 0) continue;
    if (SetTimer(window_, layout.id, static_cast<UINT>(layout.timerInterval), nullptr) != 0) {
      // Recorded after success, so a timer that Windows refused keeps its previous interval value.
      control.timerInterval = layout.timerInterval;
    }
  }
}

}  // namespace rt::win32
