// LockSettingsWindow: the lock's settings dialog (message, password twice, options), as data.
#pragma once

#include "runtime/component.h"
#include "runtime/layout.h"

namespace ui::lock_settings {

// Pairs with the control ids below to form a reference. kIconLock has the same value but numbers a
// resource, so the two can change independently.
inline constexpr std::uint32_t kLockSettingsWindowId = 51;
// Control id 0 stands for the window itself, so no control may take it.
inline constexpr rt::ComponentRef LockSettingsWindow{kLockSettingsWindowId, 0, rt::ComponentKind::Window};

// The window's icon, a resource built into the program.
inline constexpr int kIconLock = 51;

// The id and kind must agree with the row of the same name in the layout table. The compiler
// doesn't compare them, so a mismatch would show up only at run time.
inline constexpr rt::ComponentRef 图片框1{kLockSettingsWindowId, 5101, rt::ComponentKind::PictureBox};
inline constexpr rt::ComponentRef 透明标签2{kLockSettingsWindowId, 5102, rt::ComponentKind::TransparentLabel};
inline constexpr rt::ComponentRef 编辑框3{kLockSettingsWindowId, 5103, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 透明标签1{kLockSettingsWindowId, 5104, rt::ComponentKind::TransparentLabel};
inline constexpr rt::ComponentRef 编辑框1{kLockSettingsWindowId, 5105, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 透明标签3{kLockSettingsWindowId, 5106, rt::ComponentKind::TransparentLabel};
inline constexpr rt::ComponentRef 编辑框2{kLockSettingsWindowId, 5107, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 图形按钮1{kLockSettingsWindowId, 5108, rt::ComponentKind::ImageButton};
inline constexpr rt::ComponentRef 图形按钮2{kLockSettingsWindowId, 5109, rt::ComponentKind::ImageButton};
inline constexpr rt::ComponentRef 图形按钮3{kLockSettingsWindowId, 5110, rt::ComponentKind::ImageButton};
// Parent of the option boxes and of the three buttons listed last, so hiding this picture box
// takes them out of sight too.
inline constexpr rt::ComponentRef 图片框2{kLockSettingsWindowId, 5111, rt::ComponentKind::PictureBox};
inline constexpr rt::ComponentRef 画板1{kLockSettingsWindowId, 5112, rt::ComponentKind::Canvas};
inline constexpr rt::ComponentRef 选择框1{kLockSettingsWindowId, 5113, rt::ComponentKind::CheckBox};
inline constexpr rt::ComponentRef 选择框2{kLockSettingsWindowId, 5114, rt::ComponentKind::CheckBox};
inline constexpr rt::ComponentRef 选择框3{kLockSettingsWindowId, 5115, rt::ComponentKind::CheckBox};
inline constexpr rt::ComponentRef 选择框4{kLockSettingsWindowId, 5116, rt::ComponentKind::CheckBox};
inline constexpr rt::ComponentRef 选择框5{kLockSettingsWindowId, 5117, rt::ComponentKind::CheckBox};
inline constexpr rt::ComponentRef 选择框6{kLockSettingsWindowId, 5118, rt::ComponentKind::CheckBox};
// Ids don't follow the digits in the names: 图形按钮6 is 5119, while 图形按钮4 is 5120. Never work out an
// id from a name.
inline constexpr rt::ComponentRef 图形按钮6{kLockSettingsWindowId, 5119, rt::ComponentKind::ImageButton};
inline constexpr rt::ComponentRef 图形按钮4{kLockSettingsWindowId, 5120, rt::ComponentKind::ImageButton};
inline constexpr rt::ComponentRef 图形按钮5{kLockSettingsWindowId, 5121, rt::ComponentKind::ImageButton};

// The six option boxes, in the order of the options they tick.
inline constexpr rt::ComponentRef kOptionBoxes[6] = {选择框1, 选择框2, 选择框3, 选择框4, 选择框5, 选择框6};

inline constexpr const char* kLockSettingsCaption = "计算机锁";

// The returned layout is constant; changes to a live window have to go through its control
// references.
const rt::WindowLayout& LockSettingsWindowLayout();

}  // namespace ui::lock_settings
