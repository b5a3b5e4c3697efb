#include "lock/lock_screen.h"

#include <functional>
#include <string>

#include "runtime/runtime_error.h"

#include "lock_fixture.h"

namespace {

namespace lsw = ui::lock_settings;
namespace ls = ui::lock_screen;
using rt::IntProperty;
using std::nullopt;

class LockScreen : public lock_testing::LockTest {
 protected:
  // A lock with options 2 (锁定计算机) and 3 (任务管理器), DisableTaskMgr set before it.
  void Lock() {
    SetPolicy(1, 1);
    OpenSettings();
    Tick(lsw::选择框2, true);
    Tick(lsw::选择框3, true);
    StartLockWith("Right", "Right", "锁住了");
  }

  // Everything as before the lock: no hook, cursor free, effect off, policies as recorded.
  void ExpectAllRestored() {
    EXPECT_TRUE(hooks.InstalledHooks().empty());
    EXPECT_EQ(program.globals.keyboardHook, 0u);
    EXPECT_EQ(program.globals.lockScreenHook, 0u);
    EXPECT_FALSE(hooks.Clip().has_value());
    EXPECT_FALSE(ui.LockEffect());
    EXPECT_EQ(Policy(0), nullopt);
    EXPECT_EQ(Policy(1), 1);
    EXPECT_FALSE(program.globals.lockInForce);
  }
};

TEST_F(LockScreen, CreatedItCoversTheScreenAndSetsTheLockUp) {
  ui.SetScreenSize(1024, 768);
  Lock();
  const auto window = ui.State(ls::LockScreenWindow);
  EXPECT_EQ(std::vector<int>({window.left, window.top, window.width, window.height}),
            std::vector<int>({0, 0, 1024, 768}));
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(ls::透明标签3), "锁住了");
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(ls::透明标签2), "本机暂时锁定，请勿动，谢谢合作！");
  EXPECT_FALSE(ui.State(ls::图片框2).visible);
  EXPECT_TRUE(ui.State(ls::透明标签3).visible);
  EXPECT_TRUE(ui.OpacityCalls().empty());  // option 1 unticked: opaque
  EXPECT_EQ(Policy(0), 1);
  EXPECT_EQ(Policy(1), 1);
  EXPECT_EQ(Policy(2), nullopt);
  EXPECT_TRUE(ui.LockEffect());
  EXPECT_FALSE(ui.Exists(ls::画板1));
  for (const auto b : {ls::图形按钮1, ls::图形按钮2}) {
    EXPECT_TRUE(canvas.ButtonPicture(b, rt::ImageButtonState::Pressed).has_value()) << b.control;
  }
  EXPECT_EQ(ui.TimerInterval(ls::时钟1), 100);
  EXPECT_EQ(ui.TimerInterval(ls::时钟2), 50);
  EXPECT_EQ(hooks.InstalledHooks().size(), 2u);
  EXPECT_EQ(hooks.KeyEvent(0x09), 1);
  EXPECT_EQ(hooks.KeyEvent('P'), 0);
}

TEST_F(LockScreen, APressShowsThePanelAndConfinesTheCursorToIt) {
  Lock();
  EXPECT_FALSE(hooks.Clip().has_value());
  ls::LockScreenWindowLayout().onMouseLeftDown(program, 5, 5, 1);
  EXPECT_TRUE(ui.State(ls::图片框2).visible);
  EXPECT_FALSE(ui.State(ls::透明标签3).visible);
  ASSERT_TRUE(hooks.Clip().has_value());
  const rt::CursorClipRect clip = *hooks.Clip();
  EXPECT_EQ(std::vector<int>({clip.left, clip.top, clip.right, clip.bottom}),
            std::vector<int>({720, 432, 1048, 517}));
  // 退 出 frees the cursor until the next tick, which confines it to the hidden panel again.
  ui.Click(ls::图形按钮2);
  EXPECT_FALSE(ui.State(ls::图片框2).visible);
  EXPECT_TRUE(ui.State(ls::透明标签3).visible);
  EXPECT_FALSE(hooks.Clip().has_value());
  ASSERT_TRUE(ui.TickTimer(ls::时钟1));
  EXPECT_TRUE(hooks.Clip().has_value());
  // A press on the message label shows the panel again.
  ui.Click(ls::图形按钮2);
  ui.State(ls::透明标签3).layout->onMouseLeftDown(program, 1, 2, 0);
  EXPECT_TRUE(ui.State(ls::图片框2).visible);
  EXPECT_TRUE(hooks.Clip().has_value());
}

TEST_F(LockScreen, TheConfinementFollowsThePanelPastTheScreensEdge) {
  ui.SetScreenSize(800, 600);
  Lock();
  ui.SetInt(ls::图片框2, IntProperty::Left, 790);
  ASSERT_TRUE(ui.TickTimer(ls::时钟1));
  EXPECT_EQ(hooks.Clip()->right, 790 + 328);
}

TEST_F(LockScreen, AnotherWindowInFrontLosesTopMostPlaceAtTheNextTick) {
  Lock();
  const rt::NativeWindow self = ui.WindowHandle(ls::LockScreenWindow);
  hooks.SetForegroundWindow(self);
  ASSERT_TRUE(ui.TickTimer(ls::时钟2));
  EXPECT_TRUE(hooks.PositionCalls().empty());
  hooks.SetForegroundWindow(0x7777);
  ASSERT_TRUE(ui.TickTimer(ls::时钟2));
  const auto calls = hooks.PositionCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].window, 0x7777u);
  EXPECT_EQ(calls[0].insertAfter, rt::kHwndNoTopMost);
  EXPECT_EQ(calls[0].flags, 3u);
  EXPECT_EQ(calls[1].window, self);
  EXPECT_EQ(calls[1].insertAfter, rt::kHwndTopMost);
  EXPECT_EQ(calls[1].flags, 3u);
}

// The keys the hooks let through go where the on-top tick gives the focus: the entry while the
// panel shows, else the lock screen; never a window in front of it.
TEST_F(LockScreen, TheOnTopTickTakesTheKeyboardBack) {
  Lock();
  const rt::NativeWindow self = ui.WindowHandle(ls::LockScreenWindow);
  struct Case {
    bool panelShown;
    rt::NativeWindow foreground;
    rt::ComponentRef focus;  // after the tick
  };
  const rt::ComponentRef elsewhere = ui::main::按钮57;
  const Case cases[] = {
      {false, 0x7777, ls::LockScreenWindow},
      {true, 0x7777, ls::编辑框1},
      {true, 0, ls::编辑框1},  // no window in front at all
      {true, self, elsewhere},  // the lock screen in front: the focus is left where it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.panelShown << " " << c.foreground);
    ui.SetInt(ls::图片框2, IntProperty::Visible, c.panelShown ? 1 : 0);
    ui.FocusComponent(elsewhere);
    hooks.SetForegroundWindow(c.foreground);
    ASSERT_TRUE(ui.TickTimer(ls::时钟2));
    EXPECT_EQ(ui.Focus(), c.focus);
  }
}

// Started from 按钮57: once the settings window is gone and MainWindow hidden, the lock screen
// has the keyboard, whatever window the system activated meanwhile.
TEST_F(LockScreen, ALockStartedFromTheMainWindowHasTheKeyboard) {
  ui.WhileModal([this] {
    ui.Type(lsw::编辑框1, "p");
    ui.Type(lsw::编辑框2, "p");
    PressKey(lsw::编辑框2, 13);
    ui.FocusComponent(ui::main::按钮57);
  });
  ui.Click(ui::main::按钮57);
  ASSERT_TRUE(ui.Exists(ls::LockScreenWindow));
  EXPECT_EQ(ui.Focus(), ls::LockScreenWindow);
  EXPECT_EQ(ui.BringToFrontCalls(), 1);
}

TEST_F(LockScreen, AWrongPasswordSaysSoAndChangesNothingElse) {
  Lock();
  korvane::OnLockScreenClick(program, 0, 0, 0);
  for (const char* wrong : {"right", "Right ", "", "Righ"}) {
    ui.Type(ls::编辑框1, wrong);
    ui.Click(ls::图形按钮1);
    EXPECT_TEXT_EQ(ui.TransparentLabelCaption(ls::透明标签2), "密码错误，请重新输入！");
    EXPECT_TEXT_EQ(ui.EditText(ls::编辑框1), "");
    EXPECT_TRUE(ui.Exists(ls::LockScreenWindow));
    EXPECT_EQ(hooks.InstalledHooks().size(), 2u);
    EXPECT_TRUE(ui.LockEffect());
    EXPECT_TRUE(hooks.Clip().has_value());
    EXPECT_EQ(Policy(0), 1);
  }
}

TEST_F(LockScreen, TheRightPasswordEndsTheLock) {
  Lock();
  korvane::OnLockScreenClick(program, 0, 0, 0);
  ui.Type(ls::编辑框1, "Right");
  ui.Click(ls::图形按钮1);
  EXPECT_FALSE(ui.Exists(ls::LockScreenWindow));
  ExpectAllRestored();
  EXPECT_EQ(ui.LockEffectCalls(), (std::vector<rt::Text>{"on", "off"}));
  EXPECT_TEXT_EQ(program.globals.lockPassword, "Right");  // kept until the next lock or the end
  EXPECT_EQ(hooks.KeyEvent(0x09), 0);
}

TEST_F(LockScreen, ClosedAnyOtherWayEverythingIsRestored) {
  Lock();
  korvane::OnLockScreenClick(program, 0, 0, 0);
  ls::LockScreenWindowLayout().onClosing(program);
  ui.DestroyComponent(ls::LockScreenWindow);  // the runtime's default: the window goes
  ExpectAllRestored();
  korvane::OnLockScreenClosing(program);  // a second closing event lifts nothing twice
  EXPECT_EQ(Policy(1), 1);
}

TEST_F(LockScreen, TheProgramEndingDuringALockRestoresEverything) {
  ui.SetUserSession([this] {
    ui.WhileModal([this] {
      ui.Type(lsw::编辑框1, "p");
      ui.Type(lsw::编辑框2, "p");
      Tick(lsw::选择框3, true);
      ui.Click(lsw::图形按钮1);
    });
    ui.Click(ui::main::按钮57);
    korvane::OnLockScreenClick(program, 0, 0, 0);
    ASSERT_EQ(Policy(1), 1);
    ASSERT_EQ(hooks.InstalledHooks().size(), 2u);
    ui.ExitProgram(0);
  });
  SetPolicy(1, nullopt);
  korvane::ProgramStart(program);
  EXPECT_EQ(ui.ExitRoutineRuns(), 1);
  EXPECT_TRUE(hooks.InstalledHooks().empty());
  EXPECT_FALSE(hooks.Clip().has_value());
  EXPECT_FALSE(ui.LockEffect());
  EXPECT_EQ(Policy(1), nullopt);
  EXPECT_TEXT_EQ(program.globals.lockPassword, "");
}

// However the program ends during a lock, the lock is lifted first, at once: the hooks, the
// cursor, the lock effect and the policy values as before it, and the lock screen gone.
struct ProgramEnd {
  const char* name;
  void (*happen)(rt::headless::HeadlessWindows& ui);
};

void PrintTo(const ProgramEnd& end, std::ostream* out) { *out << end.name; }

class LockAtTheEnd : public LockScreen, public testing::WithParamInterface<ProgramEnd> {};

TEST_P(LockAtTheEnd, LiftsTheLockBeforeAnythingElse) {
  ui.SetUserSession([this] {
    Lock();
    korvane::OnLockScreenClick(program, 0, 0, 0);
    ASSERT_EQ(hooks.InstalledHooks().size(), 2u);
    ASSERT_TRUE(hooks.Clip().has_value());
    GetParam().happen(ui);
    ExpectAllRestored();
    EXPECT_FALSE(ui.Exists(ls::LockScreenWindow));
  });
  korvane::ProgramStart(program);
  // Lifted once: the exit after the end changes nothing again.
  EXPECT_EQ(ui.LockEffectCalls(), (std::vector<rt::Text>{"on", "off"}));
  EXPECT_EQ(Policy(1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LockAtTheEnd,
    testing::Values(ProgramEnd{"Exit", [](rt::headless::HeadlessWindows& ui) { ui.ExitProgram(0); }},
                    ProgramEnd{"RunTimeError",
                               [](rt::headless::HeadlessWindows& ui) {
                                 ui.ReportRuntimeError(rt::kErrorIndexAboveCount);
                               }},
                    ProgramEnd{"SessionEnd",
                               [](rt::headless::HeadlessWindows& ui) { ui.EndSession(); }}),
    [](const testing::TestParamInfo<ProgramEnd>& info) { return std::string(info.param.name); });

TEST_F(LockScreen, ALockScreenThatCannotBeCreatedGetsNoHookAndNoPolicyValue) {
  ui.RefuseWindow(ls::LockScreenWindow.window);
  SetPolicy(1, 1);
  OpenSettings();
  Tick(lsw::选择框2, true);
  StartLockWith("Right", "Right");
  EXPECT_FALSE(ui.Exists(ls::LockScreenWindow));
  EXPECT_TRUE(hooks.InstalledHooks().empty());
  EXPECT_EQ(program.globals.keyboardHook, 0u);
  EXPECT_EQ(Policy(0), nullopt);
  EXPECT_EQ(Policy(1), 1);
  EXPECT_FALSE(ui.LockEffect());
}

// The right password's steps, in their order, as the services saw them.
TEST_F(LockScreen, TheRightPasswordEndsTheLockStepByStep) {
  Lock();
  korvane::OnLockScreenClick(program, 0, 0, 0);
  ui.Type(ls::编辑框1, "Right");
  rt::headless::CallLog log;
  hooks.LogCallsTo(&log);
  ui.LogCallsTo(&log);
  registry.LogCallsTo(&log);
  ui.Click(ls::图形按钮1);
  hooks.LogCallsTo(nullptr);
  ui.LogCallsTo(nullptr);
  registry.LogCallsTo(nullptr);
  const std::vector<rt::Text> expected = {
      "UnhookWindowsHookEx",  // keyboardHook
      "UnhookWindowsHookEx",  // lockScreenHook
      "LockEffectOff",
      "DestroyComponent window " + std::to_string(ls::LockScreenWindow.window),
      "DeleteRegistryValue DisableLockWorkstation",
      "WriteRegistryValue DisableTaskMgr",
      "DeleteRegistryValue DisableChangePassword",
      "DeleteRegistryValue NoLogOff",
      "DeleteRegistryValue NoClose",
      "ClipCursor free",
  };
  EXPECT_EQ(log.Calls(), expected);
}

TEST_F(LockScreen, ARefusedHookIsNotReportedAndTheLockGoesOn) {
  hooks.RefuseHooks(true);
  Lock();
  EXPECT_TRUE(ui.Exists(ls::LockScreenWindow));
  EXPECT_EQ(program.globals.keyboardHook, 0u);
  EXPECT_TRUE(ui.Messages().empty());
  ui.Type(ls::编辑框1, "Right");
  ui.Click(ls::图形按钮1);
  ExpectAllRestored();
}

}  // namespace
