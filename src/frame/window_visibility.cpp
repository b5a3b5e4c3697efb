/*
 * Moves the main window between shown, minimised and hidden, and serves the menu commands beside
 * it. Hiding takes two steps: a left click on the tray icon only minimises the window, and the
 * resize handler then sees that state and clears its visibility. Showing reverses both, visibility
 * first and state second. The window's own properties hold the state, so nothing is stored here.
 */
#include "frame/window_visibility.h"

#include <initializer_list>

#include "frame/program.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using ui::main::MainWindow;

constexpr int kStateNormal = 0;
constexpr int kStateMinimised = 2;

Text JoinWithCr(std::initializer_list<const char*> lines) {
  const Text cr = rt::CharFromCode(13);
  Text joined;
  for (const char* line : lines) {
    // The CR goes in front of each line after the first, so the text has none at its end: "a" and
    // "b" give "a", CR, "b".
    if (!joined.empty()) joined += cr;
    joined += line;
  }
  return joined;
}

int WindowState(Program& p) { return p.ui.GetInt(MainWindow, rt::IntProperty::WindowState); }
void SetWindowState(Program& p, int state) {
  p.ui.SetInt(MainWindow, rt::IntProperty::WindowState, state);
}
void SetVisible(Program& p, bool visible) {
  p.ui.SetInt(MainWindow, rt::IntProperty::Visible, visible ? 1 : 0);
}

}  // namespace

Text UsageText() {
  return JoinWithCr({
      "(1)支持多网卡,在IP显示框计算机名和MAC地址栏输入要更改的内容,点击修改即可",
      "(2)关机和重启点击后就会执行,慎按!",
      "(3)增加注册表,控制面板以及计算机管理快捷按钮功能增强程序可用性",
      "(4)快捷打开系统功能,现在正式版的可以稳定使用",
      "(5)计算机锁,锁定计算机",
      "(6)最小化后托盘显示,方便隐藏,随时使用",
  });
}

Text AboutText() {
  return JoinWithCr({
      "信息显示内容可以复制,Korvane 开发组",
      "2010.12.2修改网卡名称获取,多网卡信息显示",
      "做成绿色版和安装两种形式,任选.",
      "2010.11.30改名为KorvaneV2.0正式版",
      "2010.11.26改名为PellumarV1.0正式版",
      "完善功能,加入MAC地址修改等",
      "2010.11.23加入自定义IP查询功能",
      "2010.11.22制作,查询本机IP内外网地址及归属地",
      "主机名,网卡名称和MAC地址",
  });
}

void OnTrayEvent(Program& p, int code) {
  if (code == kTrayRightButton) {
    p.tray.PopupMenu(MainWindow, ui::main::菜单);
  } else if (code == kTrayLeftButton) {
    // Any state other than 0 takes this branch, not just the minimised 2.
    if (WindowState(p) != kStateNormal) {
      SetVisible(p, true);
      SetWindowState(p, kStateNormal);
    } else {
      SetWindowState(p, kStateMinimised);
    }
  }
}

void OnMainWindowResized(Program& p) {
  if (WindowState(p) == kStateMinimised) SetVisible(p, false);
}

void ShowMainWindow(Program& p) {
  SetVisible(p, true);
  SetWindowState(p, kStateNormal);
}

void HideMainWindow(Program& p) { SetVisible(p, false); }

void ExitFromMenu(Program& p) { p.ui.ExitProgram(0); }

void ShowUsage(Program& p) { p.ui.ShowMessage(UsageText(), rt::kMessageOk); }

void ShowAbout(Program& p) { p.ui.ShowMessage(AboutText(), rt::kMessageOk); }

}  // namespace korvane
