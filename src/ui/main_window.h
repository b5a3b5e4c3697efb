// MainWindow: the program's main window, its controls, tab pages and menus, as data.
#pragma once

#include <span>

#include "runtime/component.h"
#include "runtime/layout.h"

namespace ui::main {

// Gives the parts of the main window handles that are fixed at compile time: each one packs the
// window id, a number that is unique within the window, and the kind of component. Nothing here
// creates a window or holds changing state, and a handle carries no position, caption or handler;
// those are fields of the layout types, reached through MainWindowLayout. Controls are numbered
// from 1001 and menus from 5001, so the two ranges do not meet. As inline constants they can be
// included by many sources without duplicate definitions.
inline constexpr std::uint32_t kMainWindowId = 1;
// Id 0 stands for the window itself, since its parts start at 1001. The start-up dialog follows
// the same pattern with window id 2, so the first two fields together tell 标签1 here (1, 1127) from
// 标签1 there (2, 2001).
inline constexpr rt::ComponentRef MainWindow{kMainWindowId, 0, rt::ComponentKind::Window};

// Icon resources built into the program.
inline constexpr int kIconMain = 1;
// Icons 2 to 4 come in the same order as the styled buttons 1121 to 1123. The start-up dialog uses
// 11 and 12, so a new icon needs a number that is free in both headers.
inline constexpr int kIconAdd = 2;
inline constexpr int kIconModify = 3;
inline constexpr int kIconDelete = 4;

// The controls, addressed by their names on the window.
inline constexpr rt::ComponentRef 功能选择夹{kMainWindowId, 1001, rt::ComponentKind::TabControl};
// The ids rise by one from line to line, but the numbers in the names do not follow them: 按钮62 has
// id 1017 and 按钮1 has id 1025. An id can therefore not be worked out from a name.
inline constexpr rt::ComponentRef 图片框1{kMainWindowId, 1002, rt::ComponentKind::PictureBox};
inline constexpr rt::ComponentRef 标签6{kMainWindowId, 1003, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 组合框1{kMainWindowId, 1004, rt::ComponentKind::ComboBox};
inline constexpr rt::ComponentRef 本地连接框{kMainWindowId, 1005, rt::ComponentKind::GroupBox};
// From here to 1015 labels and address boxes alternate, five of each: label n has id 1004 + 2n and
// address box n has 1005 + 2n. For n = 3 that gives 1010 and 1011. Inserting a control among them
// and renumbering would break this step.
inline constexpr rt::ComponentRef 机器名标签1{kMainWindowId, 1006, rt::ComponentKind::Label};
// IpBox is a kind of its own, apart from EditBox, although names of both kinds contain 编辑框. The
// third field decides what a control is, not its name.
inline constexpr rt::ComponentRef IP编辑框1{kMainWindowId, 1007, rt::ComponentKind::IpBox};
inline constexpr rt::ComponentRef 机器名标签2{kMainWindowId, 1008, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef IP编辑框2{kMainWindowId, 1009, rt::ComponentKind::IpBox};
inline constexpr rt::ComponentRef 机器名标签3{kMainWindowId, 1010, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef IP编辑框3{kMainWindowId, 1011, rt::ComponentKind::IpBox};
inline constexpr rt::ComponentRef 机器名标签4{kMainWindowId, 1012, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef IP编辑框4{kMainWindowId, 1013, rt::ComponentKind::IpBox};
inline constexpr rt::ComponentRef 机器名标签5{kMainWindowId, 1014, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef IP编辑框5{kMainWindowId, 1015, rt::ComponentKind::IpBox};
inline constexpr rt::ComponentRef 修改_按钮{kMainWindowId, 1016, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮62{kMainWindowId, 1017, rt::ComponentKind::Button};
// The one TransparentLabel of the window. The other labels are of kind Label, so code that picks
// out labels by kind has to test for both.
inline constexpr rt::ComponentRef 透明标签1{kMainWindowId, 1018, rt::ComponentKind::TransparentLabel};
inline constexpr rt::ComponentRef 按钮63{kMainWindowId, 1019, rt::ComponentKind::Button};
// In id order the group boxes carry the suffixes none, 1, 7, 2, 3, 8, 4 and 6; there is no 5.
inline constexpr rt::ComponentRef 本地连接框1{kMainWindowId, 1020, rt::ComponentKind::GroupBox};
// Here the suffixes of neighbours no longer agree as they do in the address rows. 机器名标签6, 7 and 8
// stand directly before 编辑框2, 3 and 4, a difference of 4, while 机器名标签11 stands before 编辑框1. A box
// must not be looked up by the number of its label.
inline constexpr rt::ComponentRef 机器名标签11{kMainWindowId, 1021, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 编辑框1{kMainWindowId, 1022, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 机器名标签10{kMainWindowId, 1023, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 编辑框6{kMainWindowId, 1024, rt::ComponentKind::EditBox};
// This button and 编辑框7 interrupt the alternation of label and edit box, so stepping through the
// ids by two from 1021 would meet a button at 1025.
inline constexpr rt::ComponentRef 按钮1{kMainWindowId, 1025, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 编辑框7{kMainWindowId, 1026, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 机器名标签6{kMainWindowId, 1027, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 编辑框2{kMainWindowId, 1028, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 机器名标签7{kMainWindowId, 1029, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 编辑框3{kMainWindowId, 1030, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 机器名标签8{kMainWindowId, 1031, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 编辑框4{kMainWindowId, 1032, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 本地连接框7{kMainWindowId, 1033, rt::ComponentKind::GroupBox};
inline constexpr rt::ComponentRef 标签5{kMainWindowId, 1034, rt::ComponentKind::Label};
// 方案名, 保存配置 and 刷新 do not say in their names what kind of control they are. The third field does:
// an EditBox here, Buttons at 1037 and 1038.
inline constexpr rt::ComponentRef 方案名{kMainWindowId, 1035, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 列表框1{kMainWindowId, 1036, rt::ComponentKind::ListBox};
inline constexpr rt::ComponentRef 保存配置{kMainWindowId, 1037, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 刷新{kMainWindowId, 1038, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 本地连接框2{kMainWindowId, 1039, rt::ComponentKind::GroupBox};
// 标签1 and 标签2 also exist in ui::startup_dialog, there with ids 2001 and 2004. A source that opens
// both namespaces with using directives gets an ambiguity error for the bare names and has to
// qualify them.
inline constexpr rt::ComponentRef 标签2{kMainWindowId, 1040, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 计算机名_编辑框{kMainWindowId, 1041, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 按钮4{kMainWindowId, 1042, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮5{kMainWindowId, 1043, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 标签3{kMainWindowId, 1044, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 编辑框9{kMainWindowId, 1045, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 按钮2{kMainWindowId, 1046, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮3{kMainWindowId, 1047, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 本地连接框3{kMainWindowId, 1048, rt::ComponentKind::GroupBox};
inline constexpr rt::ComponentRef 按钮7{kMainWindowId, 1049, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮44{kMainWindowId, 1050, rt::ComponentKind::Button};
// The suffix 88 is not a count of buttons: no button name has a number from 70 to 87.
inline constexpr rt::ComponentRef 按钮88{kMainWindowId, 1051, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮12{kMainWindowId, 1052, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮13{kMainWindowId, 1053, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮14{kMainWindowId, 1054, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮15{kMainWindowId, 1055, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮16{kMainWindowId, 1056, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮20{kMainWindowId, 1057, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮59{kMainWindowId, 1058, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮54{kMainWindowId, 1059, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮58{kMainWindowId, 1060, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮29{kMainWindowId, 1061, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮19{kMainWindowId, 1062, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮45{kMainWindowId, 1063, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮23{kMainWindowId, 1064, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮10{kMainWindowId, 1065, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮11{kMainWindowId, 1066, rt::ComponentKind::Button};
// A timer has nothing to draw, yet it shares the id run and the handle type with the visible
// controls. Code that walks through 1001 to 1127 therefore also meets a component without a place
// on the window.
inline constexpr rt::ComponentRef 时钟1{kMainWindowId, 1067, rt::ComponentKind::Timer};
inline constexpr rt::ComponentRef 本地连接框8{kMainWindowId, 1068, rt::ComponentKind::GroupBox};
inline constexpr rt::ComponentRef 按钮57{kMainWindowId, 1069, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮67{kMainWindowId, 1070, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮68{kMainWindowId, 1071, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮69{kMainWindowId, 1072, rt::ComponentKind::Button};
// The other picture box is at 1002, so controls of one kind do not form a range of ids. Test the
// kind field, not an interval of ids.
inline constexpr rt::ComponentRef 图片框2{kMainWindowId, 1073, rt::ComponentKind::PictureBox};
inline constexpr rt::ComponentRef 本地连接框4{kMainWindowId, 1074, rt::ComponentKind::GroupBox};
inline constexpr rt::ComponentRef 按钮22{kMainWindowId, 1075, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮18{kMainWindowId, 1076, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮25{kMainWindowId, 1077, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮28{kMainWindowId, 1078, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮21{kMainWindowId, 1079, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮30{kMainWindowId, 1080, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮31{kMainWindowId, 1081, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮43{kMainWindowId, 1082, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮33{kMainWindowId, 1083, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮34{kMainWindowId, 1084, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮35{kMainWindowId, 1085, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮36{kMainWindowId, 1086, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮37{kMainWindowId, 1087, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮6{kMainWindowId, 1088, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮27{kMainWindowId, 1089, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮60{kMainWindowId, 1090, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮26{kMainWindowId, 1091, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮56{kMainWindowId, 1092, rt::ComponentKind::Button};
// A handle does not record a parent, so buttons listed after a group box are not proven to lie
// inside it. The parent is a field of rt::ControlLayout.
inline constexpr rt::ComponentRef 本地连接框6{kMainWindowId, 1093, rt::ComponentKind::GroupBox};
inline constexpr rt::ComponentRef 按钮40{kMainWindowId, 1094, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮39{kMainWindowId, 1095, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮24{kMainWindowId, 1096, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮32{kMainWindowId, 1097, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮46{kMainWindowId, 1098, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮47{kMainWindowId, 1099, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮48{kMainWindowId, 1100, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮49{kMainWindowId, 1101, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮50{kMainWindowId, 1102, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮51{kMainWindowId, 1103, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮52{kMainWindowId, 1104, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮53{kMainWindowId, 1105, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮38{kMainWindowId, 1106, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮55{kMainWindowId, 1107, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮41{kMainWindowId, 1108, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮8{kMainWindowId, 1109, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮17{kMainWindowId, 1110, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮42{kMainWindowId, 1111, rt::ComponentKind::Button};
// Only the tree as a whole has a handle. Its nodes have none and are reached through the control.
inline constexpr rt::ComponentRef 树型框1{kMainWindowId, 1112, rt::ComponentKind::TreeView};
inline constexpr rt::ComponentRef 列表框2{kMainWindowId, 1113, rt::ComponentKind::ListBox};
inline constexpr rt::ComponentRef 按钮66{kMainWindowId, 1114, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮9{kMainWindowId, 1115, rt::ComponentKind::Button};
// Grid and ListView (1120) are separate kinds although both show rows and columns, so code written
// for one cannot be assumed to fit the other.
inline constexpr rt::ComponentRef 高级表格1{kMainWindowId, 1116, rt::ComponentKind::Grid};
inline constexpr rt::ComponentRef 进度条1{kMainWindowId, 1117, rt::ComponentKind::ProgressBar};
inline constexpr rt::ComponentRef 按钮64{kMainWindowId, 1118, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 按钮61{kMainWindowId, 1119, rt::ComponentKind::Button};
// Despite the similar name this is a ListView, whereas 列表框1 and 列表框2 are ListBoxes. In Windows the
// two answer different messages, and the test driver reads them by different routes, ReadListView
// and ReadItems.
inline constexpr rt::ComponentRef 超级列表框1{kMainWindowId, 1120, rt::ComponentKind::ListView};
// StyledButton is a kind apart from Button. In the start-up dialog's layout, controls of this kind
// have an iconId besides their caption, while the plain button there has none.
inline constexpr rt::ComponentRef 超级按钮_添加{kMainWindowId, 1121, rt::ComponentKind::StyledButton};
inline constexpr rt::ComponentRef 超级按钮_修改{kMainWindowId, 1122, rt::ComponentKind::StyledButton};
inline constexpr rt::ComponentRef 超级按钮_删除{kMainWindowId, 1123, rt::ComponentKind::StyledButton};
inline constexpr rt::ComponentRef 按钮65{kMainWindowId, 1124, rt::ComponentKind::Button};
// Edit boxes are not in the order of their suffixes either: 编辑框5 comes after 编辑框9 (1045), and
// there is no 编辑框8.
inline constexpr rt::ComponentRef 编辑框5{kMainWindowId, 1125, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 标签4{kMainWindowId, 1126, rt::ComponentKind::Label};
// The highest control id in use. New controls can go on from 1128, which leaves 1128 to 5000
// before the menus begin.
inline constexpr rt::ComponentRef 标签1{kMainWindowId, 1127, rt::ComponentKind::Label};

// Menus and menu items, addressed by their captions.
inline constexpr rt::ComponentRef 菜单{kMainWindowId, 5001, rt::ComponentKind::Menu};
// The five menus have the ids 5001 to 5005 and the kind Menu; the entries below have the kind
// MenuItem and their own blocks of ids.
inline constexpr rt::ComponentRef 系统常用程序{kMainWindowId, 5002, rt::ComponentKind::Menu};
inline constexpr rt::ComponentRef 关闭计算机{kMainWindowId, 5003, rt::ComponentKind::Menu};
inline constexpr rt::ComponentRef 帮助{kMainWindowId, 5004, rt::ComponentKind::Menu};
inline constexpr rt::ComponentRef 友情论坛{kMainWindowId, 5005, rt::ComponentKind::Menu};
// Items are numbered in blocks of a hundred that run parallel to the menus: item k of block n has
// id 5000 + 100n + k. 菜单项_关机 is the second item of block 3, so 5000 + 300 + 2 = 5302. A block has
// room for 99 items before it reaches the next one's hundred.
inline constexpr rt::ComponentRef 菜单项_显示窗口{kMainWindowId, 5101, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_隐藏窗口{kMainWindowId, 5102, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_退出{kMainWindowId, 5103, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_打开记事本{kMainWindowId, 5201, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_打开写字本{kMainWindowId, 5202, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_打开计算器{kMainWindowId, 5203, rt::ComponentKind::MenuItem};
// The three ids of this block differ only in the last digit but stand for different ways to end a
// session, so use the constants and not literal numbers.
inline constexpr rt::ComponentRef 菜单项_注销{kMainWindowId, 5301, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_关机{kMainWindowId, 5302, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_重启{kMainWindowId, 5303, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_使用说明{kMainWindowId, 5401, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_关于{kMainWindowId, 5402, rt::ComponentKind::MenuItem};
// In this block suffix and id do agree: item n is 5500 + n, so 菜单项_论坛3 is 5503.
inline constexpr rt::ComponentRef 菜单项_论坛1{kMainWindowId, 5501, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_论坛2{kMainWindowId, 5502, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_论坛3{kMainWindowId, 5503, rt::ComponentKind::MenuItem};
inline constexpr rt::ComponentRef 菜单项_论坛4{kMainWindowId, 5504, rt::ComponentKind::MenuItem};

// The caption of the window and of the notification-area tooltip.
inline constexpr const char* kMainWindowCaption = "KorvaneV3.0";

// Returns a const reference, so callers can read the layout but not change it through the result.
// StartupItemDialogLayout has the same form, so code that takes an rt::WindowLayout can be given
// either window.
const rt::WindowLayout& MainWindowLayout();

}  // namespace ui::main
