/*
 * Describes the start-up entry dialog as constant tables and hands them out through one function.
 * The control table ties ids, positions and captions to handlers in korvane, and the window record
 * refers to that table and adds the frame and a creation handler. No logic runs here; what happens
 * on a click is decided by the handlers.
 */
#include "ui/startup_item_dialog.h"

#include "optimize/startup_item_dialog.h"

namespace ui::startup_dialog {
namespace {

// The ids repeat those of the constants in the header, 2001 to 2008, so a change to one has to be
// made in both places. Only the three buttons have a handler.
constexpr rt::ControlLayout kControls[] = {
    {.kind = rt::ComponentKind::Label, .name = "标签1", .id = 2001, .parent = {}, .left = 16, .top = 8, .width = 56, .height = 24, .caption = "文件名"},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框_文件名", .id = 2002, .parent = {}, .left = 80, .top = 8, .width = 168, .height = 24},
    {.kind = rt::ComponentKind::Button, .name = "按钮_打开", .id = 2003, .parent = {}, .left = 256, .top = 8, .width = 48, .height = 24, .caption = "浏览", .handler = korvane::BrowseStartupItemPath},
    {.kind = rt::ComponentKind::Label, .name = "标签2", .id = 2004, .parent = {}, .left = 16, .top = 40, .width = 56, .height = 24, .caption = "文件路径"},
    {.kind = rt::ComponentKind::EditBox, .name = "编辑框_文件路径", .id = 2005, .parent = {}, .left = 80, .top = 40, .width = 224, .height = 24},
    {.kind = rt::ComponentKind::StyledButton, .name = "超级按钮_确定", .id = 2006, .parent = {}, .left = 88, .top = 72, .width = 69, .height = 32, .caption = "确定", .iconId = kIconOk, .handler = korvane::SaveStartupItem},
    {.kind = rt::ComponentKind::StyledButton, .name = "超级按钮_取消", .id = 2007, .parent = {}, .left = 176, .top = 72, .width = 69, .height = 32, .caption = "取消", .iconId = kIconCancel, .handler = korvane::CancelStartupItemDialog},
    // Not shown on the window; no filter, title or start folder: it offers every file.
    {.kind = rt::ComponentKind::FileDialog, .name = "通用对话框1", .id = 2008, .parent = {}, .left = 0, .top = 0, .width = 0, .height = 0},
};

// Over the middle of MainWindow (50, 50, 553 × 661).
constexpr rt::WindowLayout kStartupItemDialog{
    .name = "StartupItemDialog",
    .id = kStartupItemDialogId,
    .caption = kStartupItemDialogCaption,
    .left = 165,
    .top = 312,
    .width = 322,
    .height = 137,
    .controls = kControls,
    .onCreated = korvane::OnStartupDialogCreated,
};

}  // namespace

// The record has static storage, so the reference stays valid for the whole run.
const rt::WindowLayout& StartupItemDialogLayout() { return kStartupItemDialog; }

}  // namespace ui::startup_dialog
