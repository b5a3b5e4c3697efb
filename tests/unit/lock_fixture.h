// The lock's tests: the program on the headless backend with MainWindow loaded, hooks attached.
#pragma once

#include "test_support.h"
#include "lock/lock_policies.h"
#include "ui/lock_screen_window.h"
#include "ui/lock_settings_window.h"

namespace lock_testing {

namespace lsw = ui::lock_settings;
namespace ls = ui::lock_screen;

class LockTest : public testing_support::ProgramTest {
 protected:
  LockTest() { program.hooks.AttachProgram(program); }

  // The settings window with its created handler run (without the modal loop of 按钮57, so that
  // the test acts in it afterwards).
  void OpenSettings() { ui.LoadWindow(lsw::LockSettingsWindowLayout(), rt::ComponentRef{}, false); }

  // Types the passwords and the message and runs 锁 定.
  void StartLockWith(const rt::Text& password, const rt::Text& confirmation,
                     const rt::Text& message = "本机暂时锁定") {
    ui.Type(lsw::编辑框1, password);
    ui.Type(lsw::编辑框2, confirmation);
    ui.Type(lsw::编辑框3, message);
    ui.Click(lsw::图形按钮1);
  }

  void Tick(rt::ComponentRef option, bool ticked) {
    ui.SetInt(option, rt::IntProperty::CheckBoxChecked, ticked ? 1 : 0);
  }

  // The policy value i (0-based) as the registry holds it: nothing when absent.
  std::optional<int> Policy(int i) {
    const rt::Text& path = korvane::kLockPolicies[i].path;
    if (!registry.RegistryItemExists(rt::kCurrentUser, path)) return std::nullopt;
    return registry.ReadRegistryNumber(rt::kCurrentUser, path);
  }
  void SetPolicy(int i, std::optional<int> value) {
    const rt::Text& path = korvane::kLockPolicies[i].path;
    if (value) {
      registry.WriteRegistryValue(rt::kCurrentUser, path, *value);
    } else {
      registry.DeleteRegistryValue(rt::kCurrentUser, path);
    }
  }

  // Runs the key handler bound to an edit box in its layout, as the runtime does for KeyDown.
  void PressKey(rt::ComponentRef box, int key) {
    const rt::ControlLayout* layout = ui.State(box).layout;
    ASSERT_NE(layout, nullptr);
    if (layout->onKeyDown != nullptr) layout->onKeyDown(program, key, 0);
  }

  rt::headless::HeadlessCanvas& canvas = backend.canvas;
  rt::headless::HeadlessHooks& hooks = backend.hooks;
};

}  // namespace lock_testing
