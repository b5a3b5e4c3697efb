#include "lock/lock_screen.h"

#include "lock/canvas_buttons.h"
#include "lock/keyboard_hook.h"
#include "lock/lock_policies.h"
#include "runtime/wipe.h"
#include "ui/lock_screen_window.h"

namespace korvane {
namespace {

using rt::IntProperty;
namespace ls = ui::lock_screen;

constexpr int kEnterKey = 13;
constexpr int kTranslucentAlpha = 150;
constexpr std::uint32_t kKeepPlaceAndSize = rt::kSwpNoSize | rt::kSwpNoMove;

void ShowPasswordPanel(Program& p) {
  p.ui.SetInt(ls::图片框2, IntProperty::Visible, 1);
  p.ui.SetInt(ls::透明标签3, IntProperty::Visible, 0);
  // Confines the cursor at once instead of waiting for the next timer event.
  OnClipTimer(p);
}

// What is left once the hooks are gone and the lock effect is off: the cursor freed and the
// policy values restored. Runs once per lock.
void FinishLock(Program& p) {
  if (!p.globals.lockInForce) return;
  p.globals.lockInForce = false;
  RestoreLockPolicies(p);
  p.hooks.ClipCursor(nullptr);
}

// The lock's end, in the order of the right password's: both hooks removed, the lock effect
// off, the lock screen destroyed, then the policy values back and the cursor freed.
void EndLock(Program& p) {
  RemoveLockHooks(p);
  p.ui.LockEffectOff();
  p.ui.DestroyComponent(ls::LockScreenWindow);
  FinishLock(p);
}

}  // namespace

void OnLockScreenCreated(Program& p) {
  Globals& g = p.globals;
  // Set before anything is changed, so that an early end still finds a lock to undo.
  g.lockInForce = true;
  p.ui.SetInt(ls::LockScreenWindow, IntProperty::Left, 0);
  p.ui.SetInt(ls::LockScreenWindow, IntProperty::Top, 0);
  p.ui.SetInt(ls::LockScreenWindow, IntProperty::Width, p.ui.ScreenWidth());
  p.ui.SetInt(ls::LockScreenWindow, IntProperty::Height, p.ui.ScreenHeight());
  p.ui.SetTransparentLabelCaption(ls::透明标签3, g.lockMessage);
  p.ui.SetInt(ls::图片框2, IntProperty::Visible, 0);
  if (g.lockOptions[0] == 1) {
    p.ui.SetWindowOpacity(p.ui.WindowHandle(ls::LockScreenWindow), kTranslucentAlpha);
  }
  ApplyLockPolicies(p);
  SelectCanvas(p, ls::画板1);
  p.ui.LockEffectOn();
  PaintImageButton(p, ls::图形按钮1, "解 锁", 9);
  PaintImageButton(p, ls::图形按钮2, "退 出", 9);
  p.ui.DestroyComponent(ls::画板1);
  g.lockScreenHook = InstallLockHook(p);
}

void OnLockScreenClick(Program& p, int, int, int) { ShowPasswordPanel(p); }

void OnLockMessageClick(Program& p, int, int, int) { ShowPasswordPanel(p); }

void HidePasswordPanel(Program& p) {
  p.ui.SetInt(ls::图片框2, IntProperty::Visible, 0);
  p.ui.SetInt(ls::透明标签3, IntProperty::Visible, 1);
  p.hooks.ClipCursor(nullptr);
}

void OnUnlockPasswordKey(Program& p, int key, int) {
  if (key == kEnterKey) TryUnlock(p);
}

void TryUnlock(Program& p) {
  rt::Text entry = p.ui.EditText(ls::编辑框1);
  rt::WipedOnExit wipeEntry(entry);
  if (entry == p.globals.lockPassword) {
    EndLock(p);
  } else {
    p.ui.SetTransparentLabelCaption(ls::透明标签2, "密码错误，请重新输入！");
    p.ui.SetEditText(ls::编辑框1, "");
  }
}

void OnClipTimer(Program& p) { ClipCursorToPanel(p); }

void ClipCursorToPanel(Program& p) {
  const int left = p.ui.GetInt(ls::图片框2, IntProperty::Left);
  const int top = p.ui.GetInt(ls::图片框2, IntProperty::Top);
  const int width = p.ui.GetInt(ls::图片框2, IntProperty::Width);
  const int height = p.ui.GetInt(ls::图片框2, IntProperty::Height);
  rt::CursorClipRect& rect = *p.globals.clipRect;
  rect.left = left;
  // The right and bottom edges are sums: a panel at left 500 and 300 wide spans 500 to 800. The
  // panel's position is used as a screen position, which relies on the window having been placed
  // at 0, 0.
  rect.right = left + width;
  rect.top = top;
  rect.bottom = top + height;
  p.hooks.ClipCursor(&rect);
}

void KeepLockScreenOnTop(Program& p) {
  const rt::NativeWindow foreground = p.hooks.GetForegroundWindow();
  const rt::NativeWindow self = p.ui.WindowHandle(ls::LockScreenWindow);
  if (foreground == self) return;
  p.hooks.SetWindowPos(foreground, rt::kHwndNoTopMost, 0, 0, 0, 0, kKeepPlaceAndSize);
  p.hooks.SetWindowPos(self, rt::kHwndTopMost, 0, 0, 0, 0, kKeepPlaceAndSize);
  FocusLockScreen(p);
}

void FocusLockScreen(Program& p) {
  const bool panelShown = p.ui.GetInt(ls::图片框2, IntProperty::Visible) == 1;
  p.ui.BringToFront(panelShown ? ls::编辑框1 : ls::LockScreenWindow);
}

void OnLockScreenClosing(Program& p) {
  p.ui.LockEffectOff();
  if (!p.globals.lockInForce) return;
  RemoveLockHooks(p);
  FinishLock(p);
}

void LiftLockAtEnd(Program& p) {
  if (p.globals.lockInForce) EndLock(p);
}

}  // namespace korvane
