#include "lock/lock_settings.h"

#include "lock_fixture.h"

namespace {

namespace lsw = ui::lock_settings;
namespace ls = ui::lock_screen;
using rt::IntProperty;

class LockSettings : public lock_testing::LockTest {};

TEST_F(LockSettings, CreatedWithThePanelHiddenAndSixButtonsPainted) {
  OpenSettings();
  EXPECT_FALSE(ui.State(lsw::图片框2).visible);
  EXPECT_FALSE(ui.Exists(lsw::画板1));
  EXPECT_EQ(ui.VisualStyleCalls(), (std::vector<int>{1}));
  for (const rt::ComponentRef b : {lsw::图形按钮1, lsw::图形按钮2, lsw::图形按钮3, lsw::图形按钮4,
                                   lsw::图形按钮5, lsw::图形按钮6}) {
    for (const auto state : {rt::ImageButtonState::Normal, rt::ImageButtonState::Hot,
                             rt::ImageButtonState::Pressed, rt::ImageButtonState::Disabled}) {
      const auto picture = canvas.ButtonPicture(b, state);
      ASSERT_TRUE(picture.has_value()) << b.control;
      EXPECT_EQ(picture->width, ui.State(b).width);
      EXPECT_EQ(picture->height, ui.State(b).height);
    }
  }
  EXPECT_TRUE(hooks.InstalledHooks().empty());
}

TEST_F(LockSettings, RefusedPasswordsShowTheirMessageAndStartNothing) {
  struct Case {
    const char* password;
    const char* confirmation;
    const char* message;
  };
  const Case cases[] = {
      {"", "", "密码不可以为空！"},
      {"", "abc", "密码不可以为空！"},
      {"Secret", "secret", "密码和确认密码输入不一致！"},
      {"abc", "abc ", "密码和确认密码输入不一致！"},
      {"abc", "", "密码和确认密码输入不一致！"},
  };
  OpenSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password + std::string("/") + c.confirmation);
    StartLockWith(c.password, c.confirmation);
    const auto messages = ui.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_TEXT_EQ(messages.back().text, c.message);
    EXPECT_EQ(messages.back().flags, 0x30);
    EXPECT_TEXT_EQ(messages.back().title, "提示");
    EXPECT_TRUE(ui.Exists(lsw::LockSettingsWindow));
    EXPECT_FALSE(ui.Exists(ls::LockScreenWindow));
    EXPECT_TRUE(hooks.InstalledHooks().empty());
    EXPECT_TEXT_EQ(ui.EditText(lsw::编辑框2), c.confirmation);  // the boxes keep what was typed
  }
  EXPECT_TEXT_EQ(program.globals.lockPassword, "");
}

TEST_F(LockSettings, EqualPasswordsStartTheLock) {
  OpenSettings();
  Tick(lsw::选择框1, true);
  Tick(lsw::选择框4, true);
  StartLockWith("Pass 1", "Pass 1", "请勿动");
  EXPECT_FALSE(ui.Exists(lsw::LockSettingsWindow));
  ASSERT_TRUE(ui.Exists(ls::LockScreenWindow));
  EXPECT_TEXT_EQ(program.globals.lockPassword, "Pass 1");
  EXPECT_TEXT_EQ(program.globals.lockMessage, "请勿动");
  EXPECT_EQ(std::vector<int>(program.globals.lockOptions, program.globals.lockOptions + 6),
            (std::vector<int>{1, 0, 0, 1, 0, 0}));
  const auto installed = hooks.InstalledHooks();
  ASSERT_EQ(installed.size(), 2u);  // the lock screen's, then StartLock's
  EXPECT_EQ(program.globals.lockScreenHook, installed[0].handle);
  EXPECT_EQ(program.globals.keyboardHook, installed[1].handle);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(LockSettings, EnterInEitherPasswordBoxLocksAndNoOtherKeyDoes) {
  for (const rt::ComponentRef box : {lsw::编辑框1, lsw::编辑框2}) {
    OpenSettings();
    ui.Type(lsw::编辑框1, "x");
    ui.Type(lsw::编辑框2, "x");
    for (const int key : {int{'A'}, 9, 27, 10}) PressKey(box, key);
    EXPECT_TRUE(ui.Exists(lsw::LockSettingsWindow));
    PressKey(box, 13);
    EXPECT_FALSE(ui.Exists(lsw::LockSettingsWindow)) << box.control;
    EXPECT_TRUE(ui.Exists(ls::LockScreenWindow));
    ui.Type(ls::编辑框1, "x");
    PressKey(ls::编辑框1, 13);  // Enter in the lock screen's box unlocks
    EXPECT_FALSE(ui.Exists(ls::LockScreenWindow));
  }
  OpenSettings();
  EXPECT_EQ(ui.State(lsw::编辑框3).layout->onKeyDown, nullptr);  // Enter in the message box: nothing
}

TEST_F(LockSettings, CheckAllTicksAllSixAndClearUnticksAllSix) {
  OpenSettings();
  Tick(lsw::选择框2, true);
  Tick(lsw::选择框5, true);
  ui.Click(lsw::图形按钮5);  // 反 选 clears, it does not invert
  for (const rt::ComponentRef box : lsw::kOptionBoxes) EXPECT_EQ(ui.GetInt(box, IntProperty::CheckBoxChecked), 0);
  ui.Click(lsw::图形按钮4);  // 全 选
  for (const rt::ComponentRef box : lsw::kOptionBoxes) EXPECT_EQ(ui.GetInt(box, IntProperty::CheckBoxChecked), 1);
  ui.Click(lsw::图形按钮5);
  for (const rt::ComponentRef box : lsw::kOptionBoxes) EXPECT_EQ(ui.GetInt(box, IntProperty::CheckBoxChecked), 0);
}

TEST_F(LockSettings, TheOptionsPanelsTwoStates) {
  OpenSettings();
  const rt::ComponentRef mainButtons[] = {lsw::图形按钮1, lsw::图形按钮2, lsw::图形按钮3};
  ui.Click(lsw::图形按钮3);  // 选 项
  EXPECT_TRUE(ui.State(lsw::图片框2).visible);
  for (const auto b : mainButtons) EXPECT_TRUE(ui.State(b).disabled) << b.control;
  ui.Click(lsw::图形按钮6);  // 确 认
  EXPECT_FALSE(ui.State(lsw::图片框2).visible);
  for (const auto b : mainButtons) EXPECT_FALSE(ui.State(b).disabled) << b.control;
  EXPECT_EQ(ui.VisualStyleCalls(), (std::vector<int>{1, 0, 1}));
  EXPECT_FALSE(ui.State(lsw::图形按钮4).disabled);
}

TEST_F(LockSettings, AnOptionUntickedForALaterLockIsOffForIt) {
  OpenSettings();
  Tick(lsw::选择框1, true);
  StartLockWith("a", "a");
  using Calls = std::vector<std::pair<rt::NativeWindow, int>>;
  EXPECT_EQ(ui.OpacityCalls(), (Calls{{ui.WindowHandle(ls::LockScreenWindow), 150}}));
  ui.Type(ls::编辑框1, "a");
  ui.Click(ls::图形按钮1);
  OpenSettings();
  StartLockWith("b", "b");
  EXPECT_EQ(program.globals.lockOptions[0], 0);
  EXPECT_EQ(ui.OpacityCalls().size(), 1u);  // the second lock screen stays opaque
}

TEST_F(LockSettings, ExitClosesTheWindowAndNoLockStarts) {
  OpenSettings();
  ui.Type(lsw::编辑框1, "x");
  ui.Type(lsw::编辑框2, "x");
  ui.Click(lsw::图形按钮2);  // 退 出
  EXPECT_FALSE(ui.Exists(lsw::LockSettingsWindow));
  EXPECT_FALSE(ui.Exists(ls::LockScreenWindow));
  EXPECT_TRUE(hooks.InstalledHooks().empty());
}

TEST_F(LockSettings, OpenedModallyFromMainWindowWhichIsHiddenWhenItCloses) {
  for (const bool lock : {false, true}) {
    ui.SetInt(ui::main::MainWindow, IntProperty::Visible, 1);
    bool shownWhileOpen = false;
    ui.WhileModal([&] {
      shownWhileOpen = ui.State(ui::main::MainWindow).visible;
      ASSERT_TRUE(ui.Exists(lsw::LockSettingsWindow));
      if (lock) StartLockWith("p", "p");
    });
    ui.Click(ui::main::按钮57);
    EXPECT_TRUE(shownWhileOpen);
    EXPECT_FALSE(ui.Exists(lsw::LockSettingsWindow));
    EXPECT_FALSE(ui.State(ui::main::MainWindow).visible) << lock;
    EXPECT_EQ(ui.Exists(ls::LockScreenWindow), lock);
  }
}

TEST_F(LockSettings, APasswordReplacedIsWipedFirst) {
  program.globals.lockPassword = "an old secret that is long enough to be on the heap";
  const char* storage = program.globals.lockPassword.data();
  const std::size_t capacity = program.globals.lockPassword.capacity();
  OpenSettings();
  StartLockWith("short", "short");
  EXPECT_TEXT_EQ(program.globals.lockPassword, "short");
  ASSERT_EQ(program.globals.lockPassword.data(), storage);  // the same block, overwritten
  for (std::size_t i = 5; i < capacity; ++i) EXPECT_EQ(storage[i], '\0') << i;
}

}  // namespace
