// MainWindow in the notification area: the icon's codes, minimise-to-hide, the menu items, and
// the usage and About texts.
#include "frame/window_visibility.h"

#include "test_support.h"

namespace {

using namespace ui::main;
using testing_support::ProgramTest;

class WindowVisibilityTest : public ProgramTest {
 protected:
  // The three conditions the window moves between.
  enum Condition { ShownNormal, MinimisedHidden, HiddenNormal };

  // Brings the window into a condition whatever the previous case left. Changing WindowState can
  // itself change Visible, as minimising does, so Visible is set again at the end. The states used
  // are 0 for normal and 2 for minimised.
  void Put(Condition c) {
    ui.SetInt(MainWindow, rt::IntProperty::Visible, c == ShownNormal ? 1 : 0);
    ui.SetInt(MainWindow, rt::IntProperty::WindowState, c == MinimisedHidden ? 2 : 0);
    ui.SetInt(MainWindow, rt::IntProperty::Visible, c == ShownNormal ? 1 : 0);
  }
  int State() { return ui.GetInt(MainWindow, rt::IntProperty::WindowState); }
  int Visible() { return ui.GetInt(MainWindow, rt::IntProperty::Visible); }
  void IconEvent(int code) { ui.TrayIconEvent(MainWindow, code); }
};

TEST_F(WindowVisibilityTest, IconAndMenuItemsMoveTheWindowBetweenItsThreeConditions) {
  // Code 1 switches the state between 0 and 2, and the visibility follows from that, except that a
  // window hidden while normal is minimised without being seen. Codes 3, 7 and 0 leave both values
  // alone. Showing also restores a minimised window, while hiding keeps its state: from minimised
  // it stays 2.
  struct Case {
    Condition from;
    const char* action;  // "1", "3", "7": an icon code; else a menu item
    int state, visible;
  } cases[] = {
      {ShownNormal, "1", 2, 0},      // minimises, and the resize hides it
      {MinimisedHidden, "1", 0, 1},  // restored
      {HiddenNormal, "1", 2, 0},     // only minimised: still hidden
      {ShownNormal, "3", 0, 1},      {MinimisedHidden, "3", 2, 0},
      {ShownNormal, "7", 0, 1},      {HiddenNormal, "0", 0, 0},
      {MinimisedHidden, "show", 0, 1}, {HiddenNormal, "show", 0, 1},
      {ShownNormal, "hide", 0, 0},   {MinimisedHidden, "hide", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.action);
    Put(c.from);
    // As a std::string the action is compared by its characters; comparing the const char* values
    // would compare addresses.
    const std::string action = c.action;
    if (action == "show") {
      ui.Click(菜单项_显示窗口);
    } else if (action == "hide") {
      ui.Click(菜单项_隐藏窗口);
    } else {
      IconEvent(std::stoi(action));
    }
    EXPECT_EQ(State(), c.state);
    EXPECT_EQ(Visible(), c.visible);
  }
}

TEST_F(WindowVisibilityTest, ShowWindowShowsTheWindowBeforeItRestoresIt) {
  for (Condition from : {MinimisedHidden, HiddenNormal}) {
    SCOPED_TRACE(testing::Message() << "from " << from);
    Put(from);
    const std::size_t before = ui.State(MainWindow).stateHistory.size();
    ui.Click(菜单项_显示窗口);
    const auto history = ui.State(MainWindow).stateHistory;
    const std::vector<std::pair<int, bool>> changes(history.begin() + before, history.end());
    // Shown first, then restored: never restored while hidden.
    EXPECT_EQ(changes, (from == MinimisedHidden ? std::vector<std::pair<int, bool>>{{0, true}}
                                                : std::vector<std::pair<int, bool>>{}));
    EXPECT_EQ(Visible(), 1);
  }
}

// The first click takes the state from 0 to 2 while the window stays hidden, and the second takes
// it back to 0 and shows it.
TEST_F(WindowVisibilityTest, HiddenNormalNeedsTwoLeftClicksOfTheIcon) {
  Put(HiddenNormal);
  IconEvent(1);
  EXPECT_EQ(Visible(), 0);
  IconEvent(1);
  EXPECT_EQ(Visible(), 1);
  EXPECT_EQ(State(), 0);
}

TEST_F(WindowVisibilityTest, OnlyTheRightButtonPopsUpTheMenuOfTheMenuBar) {
  backend.tray.SetTrayIcon(MainWindow, {}, "KorvaneV3.0");
  // The codes that must do nothing come first, so the single menu recorded at the end can only
  // come from code 3.
  for (int code : {1, 2, 4, 0}) backend.tray.IconEvent(code);
  EXPECT_TRUE(backend.tray.PoppedUpMenus().empty());
  backend.tray.IconEvent(3);
  EXPECT_EQ(backend.tray.PoppedUpMenus(), std::vector<rt::ComponentRef>{菜单});
}

TEST_F(WindowVisibilityTest, MinimisingByTheWindowsOwnButtonHidesIt) {
  ui.SetInt(MainWindow, rt::IntProperty::WindowState, 2);
  EXPECT_EQ(Visible(), 0);
  // The window is made visible while still minimised, so that the change to state 1 starts from a
  // shown window. It proves that hiding depends on the new state and not on the mere change.
  ui.SetInt(MainWindow, rt::IntProperty::Visible, 1);
  ui.SetInt(MainWindow, rt::IntProperty::WindowState, 1);  // maximised: stays shown
  EXPECT_EQ(Visible(), 1);
}

// The order of the clicks fixes which message is which: usage first, About second. The loop at the
// end rejects a line feed in either text, so an added CR LF is caught there too.
TEST_F(WindowVisibilityTest, UsageAndAboutShowTheirLinesJoinedByCrAlone) {
  ui.Click(菜单项_使用说明);
  ui.Click(菜单项_关于);
  const auto messages = ui.Messages();
  ASSERT_EQ(messages.size(), 2u);
  const std::string cr = "\r";
  EXPECT_TEXT_EQ(messages[0].text,
                 std::string("(1)支持多网卡,在IP显示框计算机名和MAC地址栏输入要更改的内容,点击修改即可" + cr +
                     "(2)关机和重启点击后就会执行,慎按!" + cr +
                     "(3)增加注册表,控制面板以及计算机管理快捷按钮功能增强程序可用性" + cr +
                     "(4)快捷打开系统功能,现在正式版的可以稳定使用" + cr + "(5)计算机锁,锁定计算机" +
                     cr + "(6)最小化后托盘显示,方便隐藏,随时使用"));
  EXPECT_TEXT_EQ(messages[1].text,
                 std::string("信息显示内容可以复制,Korvane 开发组" + cr + "2010.12.2修改网卡名称获取,多网卡信息显示" +
                     cr + "做成绿色版和安装两种形式,任选." + cr + "2010.11.30改名为KorvaneV2.0正式版" + cr +
                     "2010.11.26改名为PellumarV1.0正式版" + cr + "完善功能,加入MAC地址修改等" + cr +
                     "2010.11.23加入自定义IP查询功能" + cr +
                     "2010.11.22制作,查询本机IP内外网地址及归属地" + cr + "主机名,网卡名称和MAC地址"));
  for (const auto& m : messages) {
    EXPECT_EQ(m.flags, 0);
    EXPECT_TRUE(m.title.empty());
    EXPECT_EQ(m.text.find('\n'), std::string::npos);
  }
}

// The routine and the session must both be set before the message loop runs, as the session
// supplies the click that ends it. Counting the runs catches a routine called both by the menu
// item and again as the loop ends.
TEST_F(WindowVisibilityTest, ExitFromTheMenuRunsTheExitRoutineOnceWithCodeZero) {
  int runs = 0;
  ui.RegisterExitRoutine([&] { ++runs; });
  ui.SetUserSession([&] { ui.Click(菜单项_退出); });
  ui.RunMessageLoop();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ui.ExitCode(), 0);
}

}  // namespace
