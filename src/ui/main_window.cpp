/*
 * Describes the main window as constant tables and hands them out through one accessor. Small
 * lists of tab titles, columns and menu entries come first, are taken up by the control and menu
 * tables, and end in a single window layout. Behaviour enters as handlers stored in the rows,
 * through which a click or timer tick reaches the network, optimizing, lock or launcher code
 * included above. Rows that just start a tool share LauncherHandler, which chooses a handler from
 * the reference it is given. Controls are nested by parent id, so those numbers hold the whole
 * tree together.
 */
#include "ui/main_window.h"

#include "frame/startup_sequence.h"
#include "frame/window_visibility.h"
#include "lock/lock_settings.h"
#include "net/adapter_discovery.h"
#include "net/adapter_settings.h"
#include "net/apply_settings.h"
#include "net/computer_name.h"
#include "net/ip_lookup.h"
#include "net/ip_profiles.h"
#include "net/mac_address.h"
#include "optimize/junk_cleanup.h"
#include "optimize/startup_item_dialog.h"
#include "optimize/startup_items.h"
#include "optimize/service_optimizer.h"
#include "optimize/speed_up_settings.h"
#include "tools/launchers.h"

namespace ui::main {
namespace {

// Gives the captions of the group boxes one common green, so a new group box should name it as
// well. The text of 编辑框5 on the last tab has the same three channel values but writes them out
// itself, so a change here doesn't reach it. The blue of the edit boxes, Rgb(0, 96, 192), is
// likewise repeated row by row and has to be changed in each of them. Rgb must stay usable in
// constant expressions, because this value and the tables built from it are constexpr.
constexpr rt::Colour kGroupCaptionColour = rt::Rgb(0, 128, 0);

// Configuration: the credit line below the tabs and the captions of the menu 友情论坛 (their
// addresses are settings in korvane.ini, see tools/launchers.h).
constexpr const char* kCreditLine = "Korvane 开发组";

// The position in this list is the page number that control rows give as the second value of their
// parent, counted from 0. For example, 树型框1 has the parent {1001, 2} and so lands on the third
// page, 系统信息, while {1001, 5} puts the startup list and its buttons on 开机启动项. Inserting or moving
// a title therefore means renumbering the parents of the pages after it, or their controls appear
// under the wrong tab. Pages 0 and 1 each hold one picture box that carries everything else; the
// later pages hold their controls directly.
constexpr rt::ItemLayout kTabPages[] = {
    {"网络相关"}, {"系统综合管理"}, {"系统信息"}, {"系统服务优化"},
    {"系统垃圾清理"}, {"开机启动项"}, {"多网卡信息"},
};
// Supplies the two starting entries of 树型框1. The first has the same text as the third tab title,
// but the strings are separate, so renaming one leaves the other as it was. The tree's row names
// no handler, so selecting an entry triggers nothing through this table, and any detail shown
// under the entries has to be added by code that addresses the control at run time.
constexpr rt::ItemLayout kTreeItems[] = {{"系统信息"}, {"硬件信息"}};
// Unlike the tab titles and tree entries, these items also fill the second field, which serves as
// the column width. The two add up to 120 + 385 = 505, just under the 511 of 超级列表框1, so both
// columns fit without scrolling sideways. Widening one by more than 6 means taking the difference
// from the other. Code that fills or reads the list by column number depends on this order, name
// first and path second.
constexpr rt::ItemLayout kStartupColumns[] = {{"启动项名称", 120}, {"软件路径", 385}};

// Ids run from 1001 to 1127 without a gap, and a parent comes before its children. Positions count
// from the parent's corner: 按钮40 at 16, 16 lies in a group at 8, 248, in a picture box at 3, 23,
// in the tab control at 9, 1, which gives 36, 288 in the window. In launcher rows the name text
// and the reference passed to LauncherHandler must denote the same control, since the reference
// alone decides what the click runs. 时钟1 has no size because a timer draws nothing, and its row
// sets no interval.
constexpr rt::ControlLayout kControls[] = {
    {.kind = rt::ComponentKind::TabControl, .name = "功能选择夹", .id = 1001, .parent = {}, .left = 9, .top = 1, .width = 527, .height = 583, .items = kTabPages, .font = {"宋体", 12}},
    {.kind = rt::ComponentKind::PictureBox, .name = "图片框1", .id = 1002, .parent = {1001, 0}, .left = 3, .top = 25, .width = 521, .height = 555},
    {.kind = rt::ComponentKind::Label, .name = "标签6", .id = 1003, .parent = {1002}, .left = 8, .top = 0, .width = 72, .height = 24, .caption = "网卡名称："},
    {.kind = rt::ComponentKind::ComboBox, .name = "组合框1", .id = 1004, .parent = {1002}, .left = 77, .top = 0, .width = 436, .height = 21, .handler = korvane::OnAdapterSelected},
    {.kind = rt::ComponentKind::GroupBox, .name = "本地连接框", .id = 1005, .parent = {1002}, .left = 8, .top = 24, .width = 252, .height = 216, .caption = "本地连接", .textColour = kGroupCaptionColour},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签1", .id = 1006, .parent = {1005}, .left = 12, .top = 16, .width = 64, .height = 24, .caption = "局域网IP："},
    {.kind = rt::ComponentKind::IpBox, .name = "IP编辑框1", .id = 1007, .parent = {1005}, .left = 84, .top = 16, .width = 152, .height = 24},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签2", .id = 1008, .parent = {1005}, .left = 12, .top = 48, .width = 64, .height = 24, .caption = "子网掩码："},
    {.kind = rt::ComponentKind::IpBox, .name = "IP编辑框2", .id = 1009, .parent = {1005}, .left = 84, .top = 48, .width = 152, .height = 24},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签3", .id = 1010, .parent = {1005}, .left = 12, .top = 80, .width = 64, .height = 24, .caption = "默认网关："},
    {.kind = rt::ComponentKind::IpBox, .name = "IP编辑框3", .id = 1011, .parent = {1005}, .left = 84, .top = 80, .width = 152, .height = 24},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签4", .id = 1012, .parent = {1005}, .left = 8, .top = 112, .width = 68, .height = 24, .caption = "首选 DNS："},
    {.kind = rt::ComponentKind::IpBox, .name = "IP编辑框4", .id = 1013, .parent = {1005}, .left = 84, .top = 112, .width = 152, .height = 24},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签5", .id = 1014, .parent = {1005}, .left = 8, .top = 144, .width = 68, .height = 24, .caption = "备选 DNS："},
    {.kind = rt::ComponentKind::IpBox, .name = "IP编辑框5", .id = 1015, .parent = {1005}, .left = 84, .top = 144, .width = 152, .height = 24},
    {.kind = rt::ComponentKind::Button, .name = "修改_按钮", .id = 1016, .parent = {1005}, .left = 8, .top = 179, .width = 36, .height = 24, .caption = "保存", .handler = korvane::ApplyIpSettings},
    {.kind = rt::ComponentKind::Button, .name = "按钮62", .id = 1017, .parent = {1005}, .left = 44, .top = 179, .width = 40, .height = 24, .caption = "刷新", .handler = korvane::RefreshAdapterPanel},
    {.kind = rt::ComponentKind::TransparentLabel, .name = "透明标签1", .id = 1018, .parent = {1005}, .left = 88, .top = 179, .width = 80, .height = 24},
    {.kind = rt::ComponentKind::Button, .name = "按钮63", .id = 1019, .parent = {1005}, .left = 168, .top = 172, .width = 68, .height = 35, .caption = "网络属性无线网卡", .handler = korvane::OpenNetworkConnections},
    {.kind = rt::ComponentKind::GroupBox, .name = "本地连接框1", .id = 1020, .parent = {1002}, .left = 260, .top = 24, .width = 256, .height = 216, .caption = "IP查询", .textColour = kGroupCaptionColour},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签11", .id = 1021, .parent = {1020}, .left = 11, .top = 15, .width = 83, .height = 25, .caption = "本机外网IP："},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框1", .id = 1022, .parent = {1020}, .left = 104, .top = 15, .width = 136, .height = 25, .textColour = rt::Rgb(0, 96, 192), .backColour = rt::Rgb(255, 255, 255)},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签10", .id = 1023, .parent = {1020}, .left = 14, .top = 48, .width = 80, .height = 24, .caption = "IP归属地："},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框6", .id = 1024, .parent = {1020}, .left = 104, .top = 48, .width = 136, .height = 25, .textColour = rt::Rgb(0, 96, 192), .backColour = rt::Rgb(255, 255, 255)},
    {.kind = rt::ComponentKind::Button, .name = "按钮1", .id = 1025, .parent = {1020}, .left = 16, .top = 77, .width = 80, .height = 32, .caption = "输入要查询的IP/域名", .handler = korvane::LookupIpInfo},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框7", .id = 1026, .parent = {1020}, .left = 104, .top = 80, .width = 136, .height = 25, .textColour = rt::Rgb(0, 96, 192), .backColour = rt::Rgb(255, 255, 255)},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签6", .id = 1027, .parent = {1020}, .left = 16, .top = 114, .width = 80, .height = 24, .caption = "查询主数据："},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框2", .id = 1028, .parent = {1020}, .left = 104, .top = 112, .width = 136, .height = 25, .textColour = rt::Rgb(0, 96, 192), .backColour = rt::Rgb(255, 255, 255)},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签7", .id = 1029, .parent = {1020}, .left = 16, .top = 144, .width = 80, .height = 24, .caption = "参考数据一："},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框3", .id = 1030, .parent = {1020}, .left = 104, .top = 144, .width = 136, .height = 25, .textColour = rt::Rgb(0, 96, 192), .backColour = rt::Rgb(255, 255, 255)},
    {.kind = rt::ComponentKind::Label, .name = "机器名标签8", .id = 1031, .parent = {1020}, .left = 16, .top = 176, .width = 80, .height = 24, .caption = "参考数据二："},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框4", .id = 1032, .parent = {1020}, .left = 104, .top = 176, .width = 136, .height = 25, .textColour = rt::Rgb(0, 96, 192), .backColour = rt::Rgb(255, 255, 255)},
    {.kind = rt::ComponentKind::GroupBox, .name = "本地连接框7", .id = 1033, .parent = {1002}, .left = 8, .top = 240, .width = 140, .height = 96, .caption = "保存配置", .textColour = kGroupCaptionColour},
    {.kind = rt::ComponentKind::Label, .name = "标签5", .id = 1034, .parent = {1033}, .left = 12, .top = 13, .width = 56, .height = 24, .caption = "保存名"},
    {.kind = rt::ComponentKind::EditBox, .name = "方案名", .id = 1035, .parent = {1033}, .left = 56, .top = 15, .width = 76, .height = 19, .textColour = rt::Rgb(0, 0, 0), .backColour = rt::Rgb(255, 255, 255)},
    {.kind = rt::ComponentKind::ListBox, .name = "列表框1", .id = 1036, .parent = {1033}, .left = 9, .top = 38, .width = 76, .height = 48, .handler = korvane::LoadIpProfile},
    {.kind = rt::ComponentKind::Button, .name = "保存配置", .id = 1037, .parent = {1033}, .left = 92, .top = 33, .width = 40, .height = 26, .caption = "保存", .handler = korvane::SaveIpProfile},
    {.kind = rt::ComponentKind::Button, .name = "刷新", .id = 1038, .parent = {1033}, .left = 91, .top = 60, .width = 41, .height = 32, .caption = "刷新列表", .handler = korvane::RelistIpProfiles},
    {.kind = rt::ComponentKind::GroupBox, .name = "本地连接框2", .id = 1039, .parent = {1002}, .left = 152, .top = 240, .width = 364, .height = 96, .caption = "信息修改", .textColour = kGroupCaptionColour},
    {.kind = rt::ComponentKind::Label, .name = "标签2", .id = 1040, .parent = {1039}, .left = 9, .top = 16, .width = 64, .height = 24, .caption = "计算机名："},
    {.kind = rt::ComponentKind::EditBox, .name = "计算机名_编辑框", .id = 1041, .parent = {1039}, .left = 68, .top = 16, .width = 128, .height = 25, .textColour = rt::Rgb(0, 96, 192), .backColour = rt::Rgb(255, 255, 255)},
    {.kind = rt::ComponentKind::Button, .name = "按钮4", .id = 1042, .parent = {1039}, .left = 200, .top = 12, .width = 76, .height = 32, .caption = "计算机名自定义修改", .handler = korvane::ChangeComputerName},
    {.kind = rt::ComponentKind::Button, .name = "按钮5", .id = 1043, .parent = {1039}, .left = 281, .top = 12, .width = 75, .height = 32, .caption = "计算机名自动随机修改", .handler = korvane::RandomizeComputerName},
    {.kind = rt::ComponentKind::Label, .name = "标签3", .id = 1044, .parent = {1039}, .left = 10, .top = 49, .width = 56, .height = 24, .caption = "MAC地址："},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框9", .id = 1045, .parent = {1039}, .left = 68, .top = 48, .width = 128, .height = 25, .textColour = rt::Rgb(0, 96, 192), .backColour = rt::Rgb(255, 255, 255)},
    {.kind = rt::ComponentKind::Button, .name = "按钮2", .id = 1046, .parent = {1039}, .left = 200, .top = 46, .width = 76, .height = 32, .caption = "MAC自定义修改", .handler = korvane::ChangeMacAddressTyped},
    {.kind = rt::ComponentKind::Button, .name = "按钮3", .id = 1047, .parent = {1039}, .left = 281, .top = 46, .width = 75, .height = 32, .caption = "MAC自动随机修改", .handler = korvane::ChangeMacAddress},
    {.kind = rt::ComponentKind::GroupBox, .name = "本地连接框3", .id = 1048, .parent = {1002}, .left = 8, .top = 336, .width = 508, .height = 166, .caption = "系统常用功能", .textColour = kGroupCaptionColour},
    {.kind = rt::ComponentKind::Button, .name = "按钮7", .id = 1049, .parent = {1048}, .left = 8, .top = 24, .width = 72, .height = 40, .caption = "控制面板", .handler = korvane::LauncherHandler(按钮7)},
    {.kind = rt::ComponentKind::Button, .name = "按钮44", .id = 1050, .parent = {1048}, .left = 91, .top = 24, .width = 72, .height = 40, .caption = "注册表", .handler = korvane::LauncherHandler(按钮44)},
    {.kind = rt::ComponentKind::Button, .name = "按钮88", .id = 1051, .parent = {1048}, .left = 174, .top = 24, .width = 72, .height = 40, .caption = "命令行", .handler = korvane::LauncherHandler(按钮88)},
    {.kind = rt::ComponentKind::Button, .name = "按钮12", .id = 1052, .parent = {1048}, .left = 259, .top = 24, .width = 72, .height = 40, .caption = "记事本", .handler = korvane::LauncherHandler(按钮12)},
    {.kind = rt::ComponentKind::Button, .name = "按钮13", .id = 1053, .parent = {1048}, .left = 345, .top = 24, .width = 72, .height = 40, .caption = "写字板", .handler = korvane::LauncherHandler(按钮13)},
    {.kind = rt::ComponentKind::Button, .name = "按钮14", .id = 1054, .parent = {1048}, .left = 426, .top = 24, .width = 72, .height = 40, .caption = "计算器", .handler = korvane::LauncherHandler(按钮14)},
    {.kind = rt::ComponentKind::Button, .name = "按钮15", .id = 1055, .parent = {1048}, .left = 8, .top = 72, .width = 72, .height = 40, .caption = "任务管理器", .handler = korvane::LauncherHandler(按钮15)},
    {.kind = rt::ComponentKind::Button, .name = "按钮16", .id = 1056, .parent = {1048}, .left = 91, .top = 72, .width = 72, .height = 40, .caption = "资源管理器", .handler = korvane::LauncherHandler(按钮16)},
    {.kind = rt::ComponentKind::Button, .name = "按钮20", .id = 1057, .parent = {1048}, .left = 174, .top = 72, .width = 72, .height = 40, .caption = "设备管理器", .handler = korvane::LauncherHandler(按钮20)},
    {.kind = rt::ComponentKind::Button, .name = "按钮59", .id = 1058, .parent = {1048}, .left = 259, .top = 72, .width = 72, .height = 40, .caption = "屏幕截图", .handler = korvane::LauncherHandler(按钮59)},
    {.kind = rt::ComponentKind::Button, .name = "按钮54", .id = 1059, .parent = {1048}, .left = 345, .top = 72, .width = 72, .height = 40, .caption = "屏幕键盘", .handler = korvane::LauncherHandler(按钮54)},
    {.kind = rt::ComponentKind::Button, .name = "按钮58", .id = 1060, .parent = {1048}, .left = 426, .top = 72, .width = 72, .height = 40, .caption = "画图板", .handler = korvane::LauncherHandler(按钮58)},
    {.kind = rt::ComponentKind::Button, .name = "按钮29", .id = 1061, .parent = {1048}, .left = 8, .top = 120, .width = 72, .height = 40, .caption = "磁盘管理", .handler = korvane::LauncherHandler(按钮29)},
    {.kind = rt::ComponentKind::Button, .name = "按钮19", .id = 1062, .parent = {1048}, .left = 90, .top = 120, .width = 72, .height = 40, .caption = "Directx诊断工具", .handler = korvane::LauncherHandler(按钮19)},
    {.kind = rt::ComponentKind::Button, .name = "按钮45", .id = 1063, .parent = {1048}, .left = 173, .top = 120, .width = 72, .height = 40, .caption = "显示时间", .handler = korvane::LauncherHandler(按钮45)},
    {.kind = rt::ComponentKind::Button, .name = "按钮23", .id = 1064, .parent = {1048}, .left = 259, .top = 120, .width = 72, .height = 40, .caption = "注销", .handler = korvane::LauncherHandler(按钮23)},
    {.kind = rt::ComponentKind::Button, .name = "按钮10", .id = 1065, .parent = {1048}, .left = 345, .top = 120, .width = 72, .height = 40, .caption = "关机", .handler = korvane::LauncherHandler(按钮10)},
    {.kind = rt::ComponentKind::Button, .name = "按钮11", .id = 1066, .parent = {1048}, .left = 425, .top = 120, .width = 72, .height = 40, .caption = "重启", .handler = korvane::LauncherHandler(按钮11)},
    {.kind = rt::ComponentKind::Timer, .name = "时钟1", .id = 1067, .parent = {1048}, .left = 0, .top = 0, .width = 0, .height = 0, .handler = korvane::OnAdapterRefreshTick},
    {.kind = rt::ComponentKind::GroupBox, .name = "本地连接框8", .id = 1068, .parent = {1002}, .left = 8, .top = 504, .width = 508, .height = 46, .caption = "辅助工具", .textColour = kGroupCaptionColour},
    {.kind = rt::ComponentKind::Button, .name = "按钮57", .id = 1069, .parent = {1068}, .left = 63, .top = 9, .width = 98, .height = 32, .caption = "启动计算机锁", .handler = korvane::OpenLockSettings},
    {.kind = rt::ComponentKind::Button, .name = "按钮67", .id = 1070, .parent = {1068}, .left = 176, .top = 8, .width = 98, .height = 32, .caption = "重建图标缓存", .handler = korvane::LauncherHandler(按钮67)},
    {.kind = rt::ComponentKind::Button, .name = "按钮68", .id = 1071, .parent = {1068}, .left = 288, .top = 8, .width = 98, .height = 32, .caption = "右键添加管理员权限", .handler = korvane::LauncherHandler(按钮68)},
    {.kind = rt::ComponentKind::Button, .name = "按钮69", .id = 1072, .parent = {1068}, .left = 400, .top = 8, .width = 98, .height = 32, .caption = "取消右键添加管理员权限", .handler = korvane::LauncherHandler(按钮69)},
    {.kind = rt::ComponentKind::PictureBox, .name = "图片框2", .id = 1073, .parent = {1001, 1}, .left = 3, .top = 23, .width = 520, .height = 559},
    {.kind = rt::ComponentKind::GroupBox, .name = "本地连接框4", .id = 1074, .parent = {1073}, .left = 8, .top = 8, .width = 503, .height = 224, .caption = "系统高级管理", .textColour = kGroupCaptionColour},
    {.kind = rt::ComponentKind::Button, .name = "按钮22", .id = 1075, .parent = {1074}, .left = 16, .top = 24, .width = 72, .height = 40, .caption = "WMI控件", .handler = korvane::LauncherHandler(按钮22)},
    {.kind = rt::ComponentKind::Button, .name = "按钮18", .id = 1076, .parent = {1074}, .left = 96, .top = 24, .width = 72, .height = 40, .caption = "启动管理", .handler = korvane::LauncherHandler(按钮18)},
    {.kind = rt::ComponentKind::Button, .name = "按钮25", .id = 1077, .parent = {1074}, .left = 176, .top = 24, .width = 72, .height = 40, .caption = "性能监测器", .handler = korvane::LauncherHandler(按钮25)},
    {.kind = rt::ComponentKind::Button, .name = "按钮28", .id = 1078, .parent = {1074}, .left = 256, .top = 24, .width = 72, .height = 40, .caption = "字符映射表", .handler = korvane::LauncherHandler(按钮28)},
    {.kind = rt::ComponentKind::Button, .name = "按钮21", .id = 1079, .parent = {1074}, .left = 336, .top = 24, .width = 72, .height = 40, .caption = "控制台", .handler = korvane::LauncherHandler(按钮21)},
    {.kind = rt::ComponentKind::Button, .name = "按钮30", .id = 1080, .parent = {1074}, .left = 416, .top = 24, .width = 72, .height = 40, .caption = "本机用户和组 ", .handler = korvane::LauncherHandler(按钮30)},
    {.kind = rt::ComponentKind::Button, .name = "按钮31", .id = 1081, .parent = {1074}, .left = 16, .top = 80, .width = 72, .height = 40, .caption = "计算机管理", .handler = korvane::LauncherHandler(按钮31)},
    {.kind = rt::ComponentKind::Button, .name = "按钮43", .id = 1082, .parent = {1074}, .left = 96, .top = 80, .width = 72, .height = 40, .caption = "事件查看器", .handler = korvane::LauncherHandler(按钮43)},
    {.kind = rt::ComponentKind::Button, .name = "按钮33", .id = 1083, .parent = {1074}, .left = 176, .top = 80, .width = 72, .height = 40, .caption = "本地安全策略", .handler = korvane::LauncherHandler(按钮33)},
    {.kind = rt::ComponentKind::Button, .name = "按钮34", .id = 1084, .parent = {1074}, .left = 256, .top = 80, .width = 72, .height = 40, .caption = "本地服务设置", .handler = korvane::LauncherHandler(按钮34)},
    {.kind = rt::ComponentKind::Button, .name = "按钮35", .id = 1085, .parent = {1074}, .left = 336, .top = 80, .width = 72, .height = 40, .caption = "组策略", .handler = korvane::LauncherHandler(按钮35)},
    {.kind = rt::ComponentKind::Button, .name = "按钮36", .id = 1086, .parent = {1074}, .left = 416, .top = 80, .width = 72, .height = 40, .caption = "组策略结果集", .handler = korvane::LauncherHandler(按钮36)},
    {.kind = rt::ComponentKind::Button, .name = "按钮37", .id = 1087, .parent = {1074}, .left = 16, .top = 136, .width = 72, .height = 40, .caption = "磁盘检查程序", .handler = korvane::LauncherHandler(按钮37)},
    {.kind = rt::ComponentKind::Button, .name = "按钮6", .id = 1088, .parent = {1074}, .left = 96, .top = 136, .width = 72, .height = 40, .caption = "游戏控制器", .handler = korvane::LauncherHandler(按钮6)},
    {.kind = rt::ComponentKind::Button, .name = "按钮27", .id = 1089, .parent = {1074}, .left = 176, .top = 136, .width = 72, .height = 40, .caption = "添加打印机", .handler = korvane::LauncherHandler(按钮27)},
    {.kind = rt::ComponentKind::Button, .name = "按钮60", .id = 1090, .parent = {1074}, .left = 256, .top = 136, .width = 72, .height = 40, .caption = "证书管理", .handler = korvane::LauncherHandler(按钮60)},
    {.kind = rt::ComponentKind::Button, .name = "按钮26", .id = 1091, .parent = {1074}, .left = 336, .top = 136, .width = 72, .height = 40, .caption = "磁盘清理", .handler = korvane::LauncherHandler(按钮26)},
    {.kind = rt::ComponentKind::Button, .name = "按钮56", .id = 1092, .parent = {1074}, .left = 416, .top = 136, .width = 72, .height = 40, .caption = "检查系统版本", .handler = korvane::LauncherHandler(按钮56)},
    {.kind = rt::ComponentKind::GroupBox, .name = "本地连接框6", .id = 1093, .parent = {1073}, .left = 8, .top = 248, .width = 504, .height = 263, .caption = "控制面板", .textColour = kGroupCaptionColour},
    {.kind = rt::ComponentKind::Button, .name = "按钮40", .id = 1094, .parent = {1093}, .left = 16, .top = 16, .width = 72, .height = 40, .caption = "添加删除程序", .handler = korvane::LauncherHandler(按钮40)},
    {.kind = rt::ComponentKind::Button, .name = "按钮39", .id = 1095, .parent = {1093}, .left = 96, .top = 16, .width = 72, .height = 40, .caption = "IE设置", .handler = korvane::LauncherHandler(按钮39)},
    {.kind = rt::ComponentKind::Button, .name = "按钮24", .id = 1096, .parent = {1093}, .left = 176, .top = 16, .width = 72, .height = 40, .caption = "显示器设置", .handler = korvane::LauncherHandler(按钮24)},
    {.kind = rt::ComponentKind::Button, .name = "按钮32", .id = 1097, .parent = {1093}, .left = 256, .top = 16, .width = 72, .height = 40, .caption = "外观设置", .handler = korvane::LauncherHandler(按钮32)},
    {.kind = rt::ComponentKind::Button, .name = "按钮46", .id = 1098, .parent = {1093}, .left = 336, .top = 16, .width = 72, .height = 40, .caption = "屏幕保护", .handler = korvane::LauncherHandler(按钮46)},
    {.kind = rt::ComponentKind::Button, .name = "按钮47", .id = 1099, .parent = {1093}, .left = 416, .top = 16, .width = 72, .height = 40, .caption = "轻松访问中心", .handler = korvane::LauncherHandler(按钮47)},
    {.kind = rt::ComponentKind::Button, .name = "按钮48", .id = 1100, .parent = {1093}, .left = 16, .top = 72, .width = 72, .height = 40, .caption = "默认打开项", .handler = korvane::LauncherHandler(按钮48)},
    {.kind = rt::ComponentKind::Button, .name = "按钮49", .id = 1101, .parent = {1093}, .left = 96, .top = 72, .width = 72, .height = 40, .caption = "鼠标设置", .handler = korvane::LauncherHandler(按钮49)},
    {.kind = rt::ComponentKind::Button, .name = "按钮50", .id = 1102, .parent = {1093}, .left = 176, .top = 72, .width = 72, .height = 40, .caption = "键盘设置", .handler = korvane::LauncherHandler(按钮50)},
    {.kind = rt::ComponentKind::Button, .name = "按钮51", .id = 1103, .parent = {1093}, .left = 256, .top = 72, .width = 72, .height = 40, .caption = "声音", .handler = korvane::LauncherHandler(按钮51)},
    {.kind = rt::ComponentKind::Button, .name = "按钮52", .id = 1104, .parent = {1093}, .left = 336, .top = 72, .width = 72, .height = 40, .caption = "区域和语言设置", .handler = korvane::LauncherHandler(按钮52)},
    {.kind = rt::ComponentKind::Button, .name = "按钮53", .id = 1105, .parent = {1093}, .left = 416, .top = 72, .width = 72, .height = 40, .caption = "造字程序", .handler = korvane::LauncherHandler(按钮53)},
    {.kind = rt::ComponentKind::Button, .name = "按钮38", .id = 1106, .parent = {1093}, .left = 16, .top = 128, .width = 72, .height = 40, .caption = "系统属性", .handler = korvane::LauncherHandler(按钮38)},
    {.kind = rt::ComponentKind::Button, .name = "按钮55", .id = 1107, .parent = {1093}, .left = 96, .top = 128, .width = 72, .height = 40, .caption = "ODBC数据源", .handler = korvane::LauncherHandler(按钮55)},
    {.kind = rt::ComponentKind::Button, .name = "按钮41", .id = 1108, .parent = {1093}, .left = 176, .top = 128, .width = 72, .height = 40, .caption = "共享文件夹", .handler = korvane::LauncherHandler(按钮41)},
    {.kind = rt::ComponentKind::Button, .name = "按钮8", .id = 1109, .parent = {1093}, .left = 256, .top = 128, .width = 72, .height = 40, .caption = "加密工具", .handler = korvane::LauncherHandler(按钮8)},
    {.kind = rt::ComponentKind::Button, .name = "按钮17", .id = 1110, .parent = {1093}, .left = 336, .top = 128, .width = 72, .height = 40, .caption = "远程桌面", .handler = korvane::LauncherHandler(按钮17)},
    {.kind = rt::ComponentKind::Button, .name = "按钮42", .id = 1111, .parent = {1093}, .left = 416, .top = 128, .width = 72, .height = 40, .caption = "桌面图标设置", .handler = korvane::LauncherHandler(按钮42)},
    {.kind = rt::ComponentKind::TreeView, .name = "树型框1", .id = 1112, .parent = {1001, 2}, .left = 4, .top = 22, .width = 519, .height = 559, .items = kTreeItems},
    {.kind = rt::ComponentKind::ListBox, .name = "列表框2", .id = 1113, .parent = {1001, 3}, .left = 7, .top = 24, .width = 512, .height = 511},
    {.kind = rt::ComponentKind::Button, .name = "按钮66", .id = 1114, .parent = {1001, 3}, .left = 7, .top = 537, .width = 120, .height = 40, .caption = "还原系统默认服务", .handler = korvane::RunServiceRestoreBatch},
    {.kind = rt::ComponentKind::Button, .name = "按钮9", .id = 1115, .parent = {1001, 3}, .left = 391, .top = 537, .width = 128, .height = 41, .caption = "开始优化", .handler = korvane::RunServiceOptimization},
    {.kind = rt::ComponentKind::Grid, .name = "高级表格1", .id = 1116, .parent = {1001, 4}, .left = 7, .top = 24, .width = 512, .height = 511},
    {.kind = rt::ComponentKind::ProgressBar, .name = "进度条1", .id = 1117, .parent = {1001, 4}, .left = 8, .top = 544, .width = 271, .height = 23},
    {.kind = rt::ComponentKind::Button, .name = "按钮64", .id = 1118, .parent = {1001, 4}, .left = 279, .top = 535, .width = 120, .height = 40, .caption = "清除windows目录下垃圾", .handler = korvane::CleanJunkFiles},
    {.kind = rt::ComponentKind::Button, .name = "按钮61", .id = 1119, .parent = {1001, 4}, .left = 407, .top = 535, .width = 112, .height = 40, .caption = "一键清理->调用批处理", .handler = korvane::RunJunkCleanupBatch},
    {.kind = rt::ComponentKind::ListView, .name = "超级列表框1", .id = 1120, .parent = {1001, 5}, .left = 8, .top = 24, .width = 511, .height = 503, .items = kStartupColumns, .handler = korvane::OnStartupItemSelected},
    {.kind = rt::ComponentKind::StyledButton, .name = "超级按钮_添加", .id = 1121, .parent = {1001, 5}, .left = 16, .top = 536, .width = 69, .height = 32, .caption = "添加", .iconId = kIconAdd, .handler = korvane::AddStartupItem},
    {.kind = rt::ComponentKind::StyledButton, .name = "超级按钮_修改", .id = 1122, .parent = {1001, 5}, .left = 144, .top = 536, .width = 69, .height = 32, .caption = "修改", .iconId = kIconModify, .handler = korvane::ModifyStartupItem},
    {.kind = rt::ComponentKind::StyledButton, .name = "超级按钮_删除", .id = 1123, .parent = {1001, 5}, .left = 272, .top = 536, .width = 69, .height = 32, .caption = "删除", .iconId = kIconDelete, .handler = korvane::DeleteStartupItem},
    {.kind = rt::ComponentKind::Button, .name = "按钮65", .id = 1124, .parent = {1001, 5}, .left = 407, .top = 533, .width = 111, .height = 40, .caption = "开关机加速", .handler = korvane::ApplySpeedUpSettings},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框5", .id = 1125, .parent = {1001, 6}, .left = 8, .top = 24, .width = 511, .height = 551, .textColour = rt::Rgb(0, 128, 0), .backColour = rt::Rgb(255, 255, 255), .font = {nullptr, 14, false, 134}, .multiLine = true, .verticalScroll = true},
    {.kind = rt::ComponentKind::Label, .name = "标签4", .id = 1126, .parent = {}, .left = 6, .top = 586, .width = 98, .height = 24, .caption = kCreditLine},
    {.kind = rt::ComponentKind::Label, .name = "标签1", .id = 1127, .parent = {}, .left = 104, .top = 587, .width = 432, .height = 24, .caption = "欢迎", .textColour = rt::Rgb(0, 0, 255)},
};

// Entry ids follow their menu: the menu 5001 owns 5101 onwards, 5002 owns 5201 onwards, and so on
// up to 5005. They stay clear of this window's own controls, which end at 1127. The lock windows
// use some of the same numbers for their controls, 5101 for one, but those belong to windows 51
// and 52, so code that handles an id must know which window it came from. These three entries name
// their functions directly because they act on this window and the program rather than start a
// tool.
constexpr rt::MenuItemLayout kMenuItems[] = {{"显示窗口", 5101, korvane::ShowMainWindow},
                                              {"隐藏窗口", 5102, korvane::HideMainWindow},
                                              {"退出", 5103, korvane::ExitFromMenu}};
// Repeats three buttons of the first tab, 按钮12, 按钮13 and 按钮14, but passes the menu entries' own
// references. LauncherHandler therefore has to know both the button and the menu reference, and a
// tool that is replaced for one should be replaced for the other. The calls are evaluated while
// compiling, since the array is constexpr; a reference whose value isn't a compile-time constant
// would not build here.
constexpr rt::MenuItemLayout kProgramItems[] = {
    {"打开记事本", 5201, korvane::LauncherHandler(菜单项_打开记事本)},
    {"打开写字本", 5202, korvane::LauncherHandler(菜单项_打开写字本)},
    {"打开计算器", 5203, korvane::LauncherHandler(菜单项_打开计算器)}};
// Same three actions, in the same order, as 按钮23, 按钮10 and 按钮11 on the first tab. Caption and
// reference must move together: swapping only the texts of the first two rows would make the entry
// labelled 注销 shut the computer down. The row has no field in use for a confirmation, so any
// question put to the user before the session ends has to come from the handler itself.
constexpr rt::MenuItemLayout kShutdownItems[] = {
    {"注销", 5301, korvane::LauncherHandler(菜单项_注销)},
    {"关机", 5302, korvane::LauncherHandler(菜单项_关机)},
    {"重启", 5303, korvane::LauncherHandler(菜单项_重启)}};
// These handlers are named directly, without LauncherHandler, yet they fill the same field as its
// results. A new help function must therefore have a signature that fits that field, or the table
// won't compile. Entry order here is the order in the list, while the ids 5401 and 5402 identify
// the entries, so a new entry can be put between them as long as it gets an unused number.
constexpr rt::MenuItemLayout kHelpItems[] = {{"使用说明", 5401, korvane::ShowUsage},
                                              {"关于", 5402, korvane::ShowAbout}};
// The digit at the end of each reference ties a caption to its target, so the first row opens
// whatever is configured for 菜单项_论坛1. Changing a caption here doesn't change where the entry
// leads, and changing the setting doesn't rename the entry; the two have to be edited together. A
// fifth forum needs a new reference that LauncherHandler knows, a setting for its address and a
// row here with a free id such as 5505.
constexpr rt::MenuItemLayout kForumItems[] = {
    {"网络技术论坛", 5501, korvane::LauncherHandler(菜单项_论坛1)},
    {"系统维护论坛", 5502, korvane::LauncherHandler(菜单项_论坛2)},
    {"软件交流论坛", 5503, korvane::LauncherHandler(菜单项_论坛3)},
    {"硬件讨论论坛", 5504, korvane::LauncherHandler(菜单项_论坛4)}};

// Lists the top-level menus in order, each with its title, its own id and its entries. No count or
// end mark is written, because the length comes from the type of the array; adding a row to one of
// the lists above is enough for it to be included. Passing a plain pointer instead would lose that
// length. The lists must be declared before this table, and they have static storage, so whatever
// refers to them from here stays valid for the whole run.
constexpr rt::MenuLayout kMenus[] = {
    {"菜单", 5001, kMenuItems},           {"系统常用程序", 5002, kProgramItems},
    {"关闭计算机", 5003, kShutdownItems}, {"帮助", 5004, kHelpItems},
    {"友情论坛", 5005, kForumItems},
};

// The tab control and the welcome label both end at 536 across (9 + 527 and 104 + 432), which
// leaves 17 of the width of 553. The lower label ends at 587 + 24 = 611, which leaves 50 of the
// height of 661. Enlarging a page means checking these sums again. The three callbacks concern the
// window as a whole, while clicks are wired in the rows of the control and menu tables. Since the
// rows hold fixed positions, any adjustment to a new size has to come from the resize callback.
constexpr rt::WindowLayout kMainWindow{
    .name = "MainWindow",
    .id = kMainWindowId,
    .caption = kMainWindowCaption,
    .left = 50,
    .top = 50,
    .width = 553,
    .height = 661,
    .iconId = kIconMain,
    .controls = kControls,
    .menus = kMenus,
    .onCreated = korvane::OnMainWindowCreated,
    .onResized = korvane::OnMainWindowResized,
    .onTrayIcon = korvane::OnTrayEvent,
};

}  // namespace

// Gives other sources their way to the layout, as kMainWindow is visible only inside this one. It
// returns a reference to a single constant object, so repeated calls cost nothing and yield the
// same address, and the caller has nothing to free. Because the object is constexpr, it is
// complete before any start-up code runs, so the function can be called even while other global
// objects are still being constructed. Callers must not cast the const away: writing to such an
// object is undefined behaviour.
const rt::WindowLayout& MainWindowLayout() { return kMainWindow; }

}  // namespace ui::main
