// LockScreenWindow: the full-screen window that holds the computer locked, as data.
#pragma once

#include "runtime/component.h"
#include "runtime/layout.h"

namespace ui::lock_screen {

// Shared by the window reference and the control references below, so changing it here moves them
// together. Code that compares the bare number would have to follow.
inline constexpr std::uint32_t kLockScreenWindowId = 52;
inline constexpr rt::ComponentRef LockScreenWindow{kLockScreenWindowId, 0, rt::ComponentKind::Window};

// Names repeat between windows: 图片框1 is control 5206 here but 5101 in ui::lock_settings. Qualify
// them when both headers are in use, or the wrong window may be addressed.
inline constexpr rt::ComponentRef 透明标签3{kLockScreenWindowId, 5201, rt::ComponentKind::TransparentLabel};
inline constexpr rt::ComponentRef 图片框2{kLockScreenWindowId, 5202, rt::ComponentKind::PictureBox};
inline constexpr rt::ComponentRef 画板1{kLockScreenWindowId, 5203, rt::ComponentKind::Canvas};
inline constexpr rt::ComponentRef 时钟1{kLockScreenWindowId, 5204, rt::ComponentKind::Timer};
inline constexpr rt::ComponentRef 时钟2{kLockScreenWindowId, 5205, rt::ComponentKind::Timer};
inline constexpr rt::ComponentRef 图片框1{kLockScreenWindowId, 5206, rt::ComponentKind::PictureBox};
inline constexpr rt::ComponentRef 标签1{kLockScreenWindowId, 5207, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 透明标签2{kLockScreenWindowId, 5208, rt::ComponentKind::TransparentLabel};
inline constexpr rt::ComponentRef 透明标签1{kLockScreenWindowId, 5209, rt::ComponentKind::TransparentLabel};
inline constexpr rt::ComponentRef 编辑框1{kLockScreenWindowId, 5210, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 图形按钮1{kLockScreenWindowId, 5211, rt::ComponentKind::ImageButton};
inline constexpr rt::ComponentRef 图形按钮2{kLockScreenWindowId, 5212, rt::ComponentKind::ImageButton};

// Being inline, this pointer is one object shared by all sources that include the header.
inline constexpr const char* kLockScreenCaption = "计算机锁屏工具";

// Returns a reference, so callers read the layout in place and must not expect a private copy to
// edit.
const rt::WindowLayout& LockScreenWindowLayout();

}  // namespace ui::lock_screen
