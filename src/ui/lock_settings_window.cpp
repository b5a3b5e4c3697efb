/*
 * Describes the lock's settings dialog as constant data: a backdrop holding the message and
 * password fields, plus an options panel laid over them. The rows name handlers from
 * lock/lock_settings.h, so a key press or click goes straight to that code and no decision is
 * taken here. The control table feeds the window layout, which leaves through the accessor at the
 * end.
 */
#include "ui/lock_settings_window.h"

#include "lock/lock_settings.h"
#include "ui/lock_pictures.h"

namespace ui::lock_settings {
namespace {

using rt::ComponentKind;

// Used for the three field captions that sit directly on the backdrop picture.
constexpr rt::Colour kLabelGreen = rt::Rgb(0, 255, 0);
// Marks the first option box only; the other five use kBlue.
constexpr rt::Colour kRed = rt::Rgb(255, 0, 0);
constexpr rt::Colour kBlue = rt::Rgb(0, 0, 255);
constexpr rt::Colour kBlack = rt::Rgb(0, 0, 0);
constexpr rt::Colour kWhite = rt::Rgb(255, 255, 255);

// A parent is listed before its children, and a child's position counts from its parent's corner.
// 图片框2 spans 80 to 288 across and 8 to 104 down, so it overlaps the password boxes and the three
// buttons; that is why showing and hiding it have handlers of their own. 画板1 starts at 400, beyond
// the backdrop's width of 368, which puts it outside the visible area. Designated initialisers
// must keep the order in which ControlLayout declares its fields.
constexpr rt::ControlLayout kControls[] = {
    {.kind = ComponentKind::PictureBox, .name = "图片框1", .id = 5101, .parent = {}, .left = 0, .top = 0, .width = 368, .height = 216, .picture = ui::pictures::kLockBackdrop},
    {.kind = ComponentKind::TransparentLabel, .name = "透明标签2", .id = 5102, .parent = {5101}, .left = 8, .top = 24, .width = 56, .height = 24, .caption = "挂机提示：", .textColour = kLabelGreen},
    {.kind = ComponentKind::EditBox, .name = "编辑框3", .id = 5103, .parent = {5101}, .left = 72, .top = 24, .width = 232, .height = 24, .caption = "本机暂时锁定，请勿动，谢谢合作！", .textColour = rt::Rgb(0, 96, 192), .backColour = kWhite, .typingLimit = 25},
    {.kind = ComponentKind::TransparentLabel, .name = "透明标签1", .id = 5104, .parent = {5101}, .left = 8, .top = 56, .width = 56, .height = 24, .caption = "输入密码：", .textColour = kLabelGreen},
    {.kind = ComponentKind::EditBox, .name = "编辑框1", .id = 5105, .parent = {5101}, .left = 72, .top = 56, .width = 80, .height = 24, .textColour = kBlack, .backColour = kWhite, .password = true, .onKeyDown = korvane::OnLockPasswordKey},
    {.kind = ComponentKind::TransparentLabel, .name = "透明标签3", .id = 5106, .parent = {5101}, .left = 160, .top = 56, .width = 56, .height = 24, .caption = "确认密码：", .textColour = kLabelGreen},
    {.kind = ComponentKind::EditBox, .name = "编辑框2", .id = 5107, .parent = {5101}, .left = 224, .top = 56, .width = 80, .height = 24, .textColour = kBlack, .backColour = kWhite, .password = true, .onKeyDown = korvane::OnLockConfirmKey},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮1", .id = 5108, .parent = {5101}, .left = 80, .top = 88, .width = 60, .height = 24, .handler = korvane::StartLock},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮2", .id = 5109, .parent = {5101}, .left = 156, .top = 88, .width = 60, .height = 24, .handler = korvane::CloseLockSettings},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮3", .id = 5110, .parent = {5101}, .left = 232, .top = 88, .width = 60, .height = 24, .handler = korvane::ShowLockOptionsPanel},
    {.kind = ComponentKind::PictureBox, .name = "图片框2", .id = 5111, .parent = {5101}, .left = 80, .top = 8, .width = 208, .height = 96, .bordered = true},
    {.kind = ComponentKind::Canvas, .name = "画板1", .id = 5112, .parent = {5101}, .left = 400, .top = 56, .width = 40, .height = 24},
    {.kind = ComponentKind::CheckBox, .name = "选择框1", .id = 5113, .parent = {5111}, .left = 6, .top = -1, .width = 93, .height = 24, .caption = "桌面半透明", .textColour = kRed},
    {.kind = ComponentKind::CheckBox, .name = "选择框2", .id = 5114, .parent = {5111}, .left = 102, .top = -1, .width = 93, .height = 24, .caption = "锁定计算机", .textColour = kBlue},
    {.kind = ComponentKind::CheckBox, .name = "选择框3", .id = 5115, .parent = {5111}, .left = 6, .top = 20, .width = 85, .height = 20, .caption = "任务管理器", .textColour = kBlue},
    {.kind = ComponentKind::CheckBox, .name = "选择框4", .id = 5116, .parent = {5111}, .left = 102, .top = 17, .width = 80, .height = 24, .caption = "更改密码", .textColour = kBlue},
    {.kind = ComponentKind::CheckBox, .name = "选择框5", .id = 5117, .parent = {5111}, .left = 6, .top = 39, .width = 85, .height = 20, .caption = "注销计算机", .textColour = kBlue},
    {.kind = ComponentKind::CheckBox, .name = "选择框6", .id = 5118, .parent = {5111}, .left = 102, .top = 39, .width = 85, .height = 20, .caption = "关闭计算机", .textColour = kBlue},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮6", .id = 5119, .parent = {5111}, .left = 16, .top = 64, .width = 40, .height = 16, .handler = korvane::HideLockOptionsPanel},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮4", .id = 5120, .parent = {5111}, .left = 78, .top = 64, .width = 40, .height = 16, .handler = korvane::CheckAllLockOptions},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮5", .id = 5121, .parent = {5111}, .left = 136, .top = 64, .width = 40, .height = 16, .handler = korvane::ClearLockOptions},
};

// The height of 164 is less than the backdrop's 216, so the lower part of the picture is cut off,
// while the lowest buttons end at 112 and still fit. The fields left out, such as the menus and
// the tray callback, keep their defaults.
constexpr rt::WindowLayout kLayout{
    .name = "LockSettingsWindow",
    .id = kLockSettingsWindowId,
    .caption = kLockSettingsCaption,
    .left = 300,
    .top = 250,
    .width = 372,
    .height = 164,
    .iconId = kIconLock,
    .controls = kControls,
    .onCreated = korvane::OnLockSettingsCreated,
};

}  // namespace

// kLayout has internal linkage, so other sources reach it through this function. The object lasts
// for the whole run, and the reference with it.
const rt::WindowLayout& LockSettingsWindowLayout() { return kLayout; }

}  // namespace ui::lock_settings
