// The tool launchers: the buttons and menu items that start a Windows tool, console, applet,
// power action, batch or registration file, or the browser on a forum's address. One table holds
// what each item starts and how; every handler is the table's row for its item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "runtime/layout.h"
#include "runtime/text.h"
#include "ui/main_window.h"

namespace korvane {

struct Program;

// How an item starts what it names.
enum class LaunchForm : std::uint8_t {
  ShellOpen,     // opened through the shell by its bare name (operation 4)
  Shown,         // a command line, its window shown, not waited for
  HiddenWaited,  // a command line, no window, the handler returns when it has ended
  HiddenAtOnce,  // a command line, no window, not waited for
};

// The four applet routines: each joins its fixed command prefix and the page text with nothing
// between them and starts the line shown, not waited for.
void OpenDisplaySettings(Program& program, const rt::Text& page);
void OpenMouseKeyboardApplet(Program& program, const rt::Text& page);
void OpenRegionalApplet(Program& program, const rt::Text& page);
void OpenSoundApplet(Program& program, const rt::Text& page);
using AppletRoutine = void (*)(Program&, const rt::Text& page);

// A registration action: the registry editor imports `file` from the current folder.
struct Registration {
  const char* file;
  const char* doneMessage;  // shown once the file is there and the editor was started
};
inline constexpr Registration kAddOwnershipEntry{"添加管理员取得所有权.reg",
                                                 "右键添加管理员取得所有权成功"};
inline constexpr Registration kRemoveOwnershipEntry{"删除添加管理员取得所有权.reg",
                                                    "删除右键添加管理员取得所有权成功"};
inline constexpr const char* kRegistrationMissing = "注册表文件未找到或无法运行";

// Where the forum addresses are set: korvane.ini in the program's folder, section [forums],
// keys url1 to url4 in the order of the menu 友情论坛.
inline constexpr const char* kForumSection = "forums";

struct Launcher {
  rt::ComponentRef item;
  LaunchForm form;
  // The bare name for ShellOpen, else the command line; for an applet caller the page text its
  // routine joins; for a forum item the line's start, the address follows it.
  const char* target;
  AppletRoutine applet = nullptr;
  const Registration* registration = nullptr;
  int forum = 0;  // 1 to 4: the forum whose address the line ends with
};

namespace launchers {
using namespace ui::main;
using enum LaunchForm;

inline constexpr Launcher kLaunchers[] = {
    // 网络相关 / 系统常用功能
    {按钮7, Shown, "rundll32.exe shell32.dll,Control_RunDLL"},
    {按钮44, Shown, "regedit"},
    {按钮88, ShellOpen, "cmd"},
    {按钮12, ShellOpen, "notepad"},
    {按钮13, ShellOpen, "write"},
    {按钮14, ShellOpen, "calc"},
    {按钮15, ShellOpen, "taskmgr"},
    {按钮16, ShellOpen, "explorer"},
    {按钮20, ShellOpen, "devmgmt.msc"},
    {按钮59, Shown, "SnippingTool.exe"},
    {按钮54, ShellOpen, "osk"},
    {按钮58, ShellOpen, "mspaint"},
    {按钮29, ShellOpen, "diskmgmt.msc"},
    {按钮19, ShellOpen, "dxdiag"},
    {按钮45, Shown, "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl,,0"},
    {按钮23, ShellOpen, "logoff"},
    {按钮10, HiddenWaited, "shutdown -s -t 0"},
    {按钮11, HiddenWaited, "shutdown -r -t 0"},
    // 网络相关 / 辅助工具
    {按钮67, HiddenAtOnce, "重建图标缓存.bat"},
    {按钮68, Shown, "regedit /s 添加管理员取得所有权.reg", nullptr, &kAddOwnershipEntry},
    {按钮69, Shown, "regedit /s 删除添加管理员取得所有权.reg", nullptr, &kRemoveOwnershipEntry},
    // 系统综合管理 / 系统高级管理
    {按钮22, ShellOpen, "wmimgmt.msc"},
    {按钮18, ShellOpen, "msconfig"},
    {按钮25, ShellOpen, "perfmon.msc"},
    {按钮28, ShellOpen, "charmap"},
    {按钮21, ShellOpen, "dcomcnfg"},
    {按钮30, ShellOpen, "lusrmgr.msc"},
    {按钮31, ShellOpen, "compmgmt.msc"},
    {按钮43, ShellOpen, "eventvwr"},
    {按钮33, ShellOpen, "secpol.msc"},
    {按钮34, ShellOpen, "services.msc"},
    {按钮35, ShellOpen, "gpedit.msc"},
    {按钮36, ShellOpen, "rsop.msc"},
    {按钮37, ShellOpen, "chkdsk"},
    {按钮6, Shown, "rundll32.exe shell32.dll,Control_RunDLL joy.cpl"},
    {按钮27, Shown, "rundll32.exe shell32.dll,SHHelpShortcuts_RunDLL AddPrinter"},
    {按钮60, ShellOpen, "certmgr.msc"},
    {按钮26, ShellOpen, "cleanmgr"},
    {按钮56, ShellOpen, "winver"},
    // 系统综合管理 / 控制面板
    {按钮40, Shown, "rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,1"},
    {按钮39, Shown, "rundll32.exe shell32.dll,Control_RunDLL inetcpl.cpl"},
    {按钮24, Shown, "3", OpenDisplaySettings},
    {按钮32, Shown, "2", OpenDisplaySettings},
    {按钮46, Shown, "1", OpenDisplaySettings},
    {按钮47, ShellOpen, "utilman"},
    {按钮48, Shown, "rundll32.exe shell32.dll,OpenAs_RunDLL path\\filename"},
    {按钮49, Shown, "0", OpenMouseKeyboardApplet},
    {按钮50, Shown, "1", OpenMouseKeyboardApplet},
    {按钮51, Shown, "0", OpenSoundApplet},
    {按钮52, Shown, "0", OpenRegionalApplet},
    {按钮53, ShellOpen, "eudcedit"},
    {按钮38, Shown, "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl @1"},
    {按钮55, ShellOpen, "odbcad32"},
    {按钮41, ShellOpen, "fsmgmt.msc"},
    {按钮8, ShellOpen, "syskey"},
    {按钮17, ShellOpen, "mstsc"},
    {按钮42, Shown, "0", OpenDisplaySettings},
    // menu 系统常用程序
    {菜单项_打开记事本, ShellOpen, "notepad"},
    {菜单项_打开写字本, ShellOpen, "write"},
    {菜单项_打开计算器, ShellOpen, "calc"},
    // menu 关闭计算机
    {菜单项_注销, ShellOpen, "logoff"},
    {菜单项_关机, HiddenWaited, "shutdown -s -t 0"},
    {菜单项_重启, HiddenWaited, "shutdown -r -t 0"},
    // menu 友情论坛
    {菜单项_论坛1, Shown, "explorer ", nullptr, nullptr, 1},
    {菜单项_论坛2, Shown, "explorer ", nullptr, nullptr, 2},
    {菜单项_论坛3, Shown, "explorer ", nullptr, nullptr, 3},
    {菜单项_论坛4, Shown, "explorer ", nullptr, nullptr, 4},
};

}  // namespace launchers

using launchers::kLaunchers;

// Starts what the launcher names, in its form.
void Launch(Program& program, const Launcher& launcher);

namespace launchers {

template <std::size_t N>
void LaunchRow(Program& program) {
  Launch(program, kLaunchers[N]);
}

template <std::size_t... N>
constexpr rt::Handler HandlerOf(rt::ComponentRef item, std::index_sequence<N...>) {
  rt::Handler handler = nullptr;
  ((kLaunchers[N].item == item ? (handler = &LaunchRow<N>, 0) : 0), ...);
  return handler;
}

}  // namespace launchers

// The handler of a launcher's button or menu item, for the layout; nullptr for any other.
constexpr rt::Handler LauncherHandler(rt::ComponentRef item) {
  return launchers::HandlerOf(item, std::make_index_sequence<std::size(kLaunchers)>());
}

}  // namespace korvane
