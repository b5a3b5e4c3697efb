#include "lock_fixture.h"

namespace {

namespace lsw = ui::lock_settings;
namespace ls = ui::lock_screen;

using std::nullopt;

class LockPolicies : public lock_testing::LockTest {};

// Each case for all five values at once: the value before the settings window opens, whether
// its option is ticked; the value during the lock and after the right password.
TEST_F(LockPolicies, RecordedAppliedAndRestoredValueByValue) {
  struct Case {
    const char* what;
    std::optional<int> before;
    bool ticked;
    std::optional<int> during, after;
  };
  const Case cases[] = {
      {"set before, unticked", 1, false, nullopt, 1},
      {"absent before, ticked", nullopt, true, 1, nullopt},
      {"holding 0, ticked", 0, true, 1, nullopt},
      {"holding 7, unticked", 7, false, nullopt, nullopt},
      {"set before, ticked", 1, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 5; ++i) SetPolicy(i, c.before);
    OpenSettings();
    for (int i = 0; i < 5; ++i) Tick(lsw::kOptionBoxes[i + 1], c.ticked);
    StartLockWith("pw", "pw");
    ASSERT_TRUE(ui.Exists(ls::LockScreenWindow));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Policy(i), c.during) << "value " << i;
    ui.Type(ls::编辑框1, "wrong");
    ui.Click(ls::图形按钮1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Policy(i), c.during) << "after a wrong password, value " << i;
    ui.Type(ls::编辑框1, "pw");
    ui.Click(ls::图形按钮1);
    ASSERT_FALSE(ui.Exists(ls::LockScreenWindow));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Policy(i), c.after) << "value " << i;
  }
}

TEST_F(LockPolicies, EachOptionSwitchesItsOwnValue) {
  for (int ticked = 0; ticked < 5; ++ticked) {
    SCOPED_TRACE(ticked);
    OpenSettings();
    Tick(lsw::kOptionBoxes[ticked + 1], true);
    StartLockWith("pw", "pw");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Policy(i), i == ticked ? std::optional<int>(1) : nullopt);
    ui.Type(ls::编辑框1, "pw");
    ui.Click(ls::图形按钮1);
  }
}

TEST_F(LockPolicies, ASecondLockRecordsAfresh) {
  SetPolicy(1, 1);  // DisableTaskMgr set before the first lock
  OpenSettings();
  StartLockWith("pw", "pw");
  ui.Type(ls::编辑框1, "pw");
  ui.Click(ls::图形按钮1);
  EXPECT_EQ(Policy(1), 1);
  SetPolicy(1, nullopt);  // removed between the locks
  OpenSettings();
  EXPECT_EQ(program.globals.savedPolicies[1], 0);
  StartLockWith("pw", "pw");
  ui.Type(ls::编辑框1, "pw");
  ui.Click(ls::图形按钮1);
  EXPECT_EQ(Policy(1), nullopt);
}

TEST_F(LockPolicies, SettingsClosedWithoutALockWriteNothing) {
  SetPolicy(0, 1);
  SetPolicy(3, 0);
  OpenSettings();
  ui.Click(lsw::图形按钮2);  // 退 出
  EXPECT_EQ(Policy(0), 1);
  EXPECT_EQ(Policy(3), 0);
  for (int i : {1, 2, 4}) EXPECT_EQ(Policy(i), nullopt);
}

TEST_F(LockPolicies, ThePathsAndTheirOptions) {
  const char* names[] = {"System\\DisableLockWorkstation", "System\\DisableTaskMgr",
                         "System\\DisableChangePassword", "Explorer\\NoLogOff", "Explorer\\NoClose"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TEXT_EQ(korvane::kLockPolicies[i].path,
                   rt::Text("Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\") + names[i]);
    EXPECT_EQ(korvane::kLockPolicies[i].option, i + 1);
  }
}

}  // namespace
