/*
 * Describes the lock screen window as constant data: one table of controls and one window record
 * that takes it in. Behaviour is attached as function pointers from the korvane namespace, so
 * nothing here runs on its own. Whoever builds the window gets the record through
 * LockScreenWindowLayout.
 */
#include "ui/lock_screen_window.h"

#include "lock/lock_screen.h"
#include "ui/lock_pictures.h"

namespace ui::lock_screen {
namespace {

using rt::ComponentKind;

// Parents are given by id, and each parent's row comes before the rows naming it: picture box 5202
// holds 5206, which holds the labels, password box and buttons 5207 to 5212. Changing an id means
// changing its children's parent as well. Child positions fit the parent's own area: button 5212
// ends at 264 + 56 = 320, within the 331 width of 5206. Designated fields must keep the
// declaration order of ControlLayout.
constexpr rt::ControlLayout kControls[] = {
    {.kind = ComponentKind::TransparentLabel, .name = "透明标签3", .id = 5201, .parent = {}, .left = 392, .top = 432, .width = 1024, .height = 85, .caption = "透明标签", .textColour = rt::Rgb(0, 0, 255), .font = {"楷体_GB2312", 64, true, 134}, .onMouseLeftDown = korvane::OnLockMessageClick},
    {.kind = ComponentKind::PictureBox, .name = "图片框2", .id = 5202, .parent = {}, .left = 720, .top = 432, .width = 328, .height = 85},
    {.kind = ComponentKind::Canvas, .name = "画板1", .id = 5203, .parent = {}, .left = 504, .top = 208, .width = 32, .height = 32},
    {.kind = ComponentKind::Timer, .name = "时钟1", .id = 5204, .parent = {}, .left = 0, .top = 0, .width = 0, .height = 0, .timerInterval = 100, .handler = korvane::OnClipTimer},
    {.kind = ComponentKind::Timer, .name = "时钟2", .id = 5205, .parent = {}, .left = 0, .top = 0, .width = 0, .height = 0, .timerInterval = 50, .handler = korvane::KeepLockScreenOnTop},
    {.kind = ComponentKind::PictureBox, .name = "图片框1", .id = 5206, .parent = {5202}, .left = 0, .top = 0, .width = 331, .height = 86, .picture = ui::pictures::kLockBackdrop},
    {.kind = ComponentKind::Label, .name = "标签1", .id = 5207, .parent = {5206}, .left = 0, .top = 0, .width = 432, .height = 16, .caption = "计算机挂机锁", .textColour = rt::Rgb(255, 255, 255), .backColour = rt::Rgb(0, 64, 128)},
    {.kind = ComponentKind::TransparentLabel, .name = "透明标签2", .id = 5208, .parent = {5206}, .left = 18, .top = 24, .width = 200, .height = 24, .caption = "本机暂时锁定，请勿动，谢谢合作！", .textColour = rt::Rgb(0, 255, 255)},
    {.kind = ComponentKind::TransparentLabel, .name = "透明标签1", .id = 5209, .parent = {5206}, .left = 16, .top = 56, .width = 56, .height = 24, .caption = "输入密码：", .textColour = rt::Rgb(0, 255, 0)},
    {.kind = ComponentKind::EditBox, .name = "编辑框1", .id = 5210, .parent = {5206}, .left = 72, .top = 56, .width = 112, .height = 24, .textColour = rt::Rgb(0, 0, 0), .backColour = rt::Rgb(255, 255, 255), .password = true, .onKeyDown = korvane::OnUnlockPasswordKey},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮1", .id = 5211, .parent = {5206}, .left = 200, .top = 56, .width = 56, .height = 24, .handler = korvane::TryUnlock},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮2", .id = 5212, .parent = {5206}, .left = 264, .top = 56, .width = 56, .height = 24, .handler = korvane::HidePasswordPanel},
};

// The window and label 5201 each have their own left-button handler, so a change to click
// behaviour may concern both. Closing also goes through a handler, OnLockScreenClosing.
constexpr rt::WindowLayout kLayout{
    .name = "LockScreenWindow",
    .id = kLockScreenWindowId,
    .caption = kLockScreenCaption,
    .left = 50,
    .top = 50,
    .width = 1287,
    .height = 842,
    .controls = kControls,
    .borderless = true,
    .topMost = true,
    .backgroundPicture = ui::pictures::kLockBackground,
    .onCreated = korvane::OnLockScreenCreated,
    .onClosing = korvane::OnLockScreenClosing,
    .onMouseLeftDown = korvane::OnLockScreenClick,
};

}  // namespace

// The reference is to a constant with static storage, so it may be kept for the whole run.
const rt::WindowLayout& LockScreenWindowLayout() { return kLayout; }

}  // namespace ui::lock_screen
