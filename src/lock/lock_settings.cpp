#include "lock/lock_settings.h"

#include "lock/canvas_buttons.h"
#include "lock/keyboard_hook.h"
#include "lock/lock_policies.h"
#include "lock/lock_screen.h"
#include "runtime/wipe.h"
#include "ui/lock_screen_window.h"
#include "ui/lock_settings_window.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using rt::IntProperty;
namespace lsw = ui::lock_settings;

constexpr int kEnterKey = 13;
constexpr const char* kTitle = "提示";

struct CaptionedButton {
  rt::ComponentRef button;
  const char* caption;
};

constexpr CaptionedButton kButtons[] = {
    {lsw::图形按钮1, "锁 定"}, {lsw::图形按钮2, "退 出"}, {lsw::图形按钮3, "选 项"},
    {lsw::图形按钮4, "全 选"}, {lsw::图形按钮5, "反 选"}, {lsw::图形按钮6, "确 认"},
};

// "锁 定", "退 出" and "选 项", which the options panel disables while it is shown.
constexpr rt::ComponentRef kMainButtons[] = {lsw::图形按钮1, lsw::图形按钮2, lsw::图形按钮3};

void SetAllOptions(Program& p, int checked) {
  for (const rt::ComponentRef box : lsw::kOptionBoxes) {
    p.ui.SetInt(box, IntProperty::CheckBoxChecked, checked);
  }
}

void SetOptionsPanel(Program& p, bool shown) {
  p.ui.SetInt(lsw::图片框2, IntProperty::Visible, shown ? 1 : 0);
  for (const rt::ComponentRef button : kMainButtons) {
    p.ui.SetInt(button, IntProperty::Disabled, shown ? 1 : 0);
  }
  p.ui.SetVisualStyle(shown ? 0 : 1);
}

}  // namespace

void OpenLockSettings(Program& p) {
  p.ui.LoadWindow(lsw::LockSettingsWindowLayout(), rt::ComponentRef{}, true);
  p.ui.SetInt(ui::main::MainWindow, IntProperty::Visible, 0);
  // The settings window's end handed the activation on to MainWindow, and hiding it to any
  // window behind: a lock that started takes the keyboard back.
  if (p.globals.lockInForce) FocusLockScreen(p);
}

void OnLockSettingsCreated(Program& p) {
  SelectCanvas(p, lsw::画板1);
  p.ui.SetVisualStyle(1);
  p.ui.SetInt(lsw::图片框2, IntProperty::Visible, 0);
  // Recorded here, before a lock started from this window changes the values; RestoreLockPolicies
  // depends on it.
  SavePolicyState(p);
  for (const CaptionedButton& b : kButtons) PaintImageButton(p, b.button, b.caption, 9);
  p.ui.DestroyComponent(lsw::画板1);
}

void StartLock(Program& p) {
  Globals& g = p.globals;
  for (int k = 0; k < 6; ++k) {
    g.lockOptions[k] = p.ui.GetInt(lsw::kOptionBoxes[k], IntProperty::CheckBoxChecked) == 1 ? 1 : 0;
  }
  rt::Text password = p.ui.EditText(lsw::编辑框1);
  rt::WipedOnExit wipePassword(password);
  if (password.empty()) {
    p.ui.ShowMessage("密码不可以为空！", rt::kMessageExclamation, kTitle);
    return;
  }
  rt::Text first = p.ui.EditText(lsw::编辑框1);
  rt::WipedOnExit wipeFirst(first);
  rt::Text confirmation = p.ui.EditText(lsw::编辑框2);
  rt::WipedOnExit wipeConfirmation(confirmation);
  if (first != confirmation) {
    p.ui.ShowMessage("密码和确认密码输入不一致！", rt::kMessageExclamation, kTitle);
    return;
  }
  rt::ReplaceSecret(g.lockPassword, confirmation);
  g.lockMessage = p.ui.EditText(lsw::编辑框3);
  p.ui.LoadWindow(ui::lock_screen::LockScreenWindowLayout(), rt::ComponentRef{}, false);
  p.ui.DestroyComponent(lsw::LockSettingsWindow);
  // Without a lock screen there is no lock for a hook to hold, and nothing would remove it.
  if (g.lockInForce) g.keyboardHook = InstallLockHook(p);
}

void OnLockPasswordKey(Program& p, int key, int) {
  if (key == kEnterKey) StartLock(p);
}

void OnLockConfirmKey(Program& p, int key, int) {
  if (key == kEnterKey) StartLock(p);
}

void CheckAllLockOptions(Program& p) { SetAllOptions(p, 1); }

void ClearLockOptions(Program& p) { SetAllOptions(p, 0); }

void ShowLockOptionsPanel(Program& p) { SetOptionsPanel(p, true); }

void HideLockOptionsPanel(Program& p) { SetOptionsPanel(p, false); }

void CloseLockSettings(Program& p) { p.ui.DestroyComponent(lsw::LockSettingsWindow); }

}  // namespace korvane
