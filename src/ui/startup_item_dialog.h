// StartupItemDialog: the small modal window in which the user enters or changes one start-up
// entry (a name and a command line), as data. Each opening is a new window built from this layout.
#pragma once

#include "runtime/component.h"
#include "runtime/layout.h"

namespace ui::startup_dialog {

inline constexpr std::uint32_t kStartupItemDialogId = 2;
inline constexpr rt::ComponentRef StartupItemDialog{kStartupItemDialogId, 0,
                                                    rt::ComponentKind::Window};

// Icon resources of the two styled buttons.
inline constexpr int kIconOk = 11;
inline constexpr int kIconCancel = 12;

inline constexpr rt::ComponentRef 标签1{kStartupItemDialogId, 2001, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 编辑框_文件名{kStartupItemDialogId, 2002, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 按钮_打开{kStartupItemDialogId, 2003, rt::ComponentKind::Button};
inline constexpr rt::ComponentRef 标签2{kStartupItemDialogId, 2004, rt::ComponentKind::Label};
inline constexpr rt::ComponentRef 编辑框_文件路径{kStartupItemDialogId, 2005, rt::ComponentKind::EditBox};
inline constexpr rt::ComponentRef 超级按钮_确定{kStartupItemDialogId, 2006, rt::ComponentKind::StyledButton};
inline constexpr rt::ComponentRef 超级按钮_取消{kStartupItemDialogId, 2007, rt::ComponentKind::StyledButton};
inline constexpr rt::ComponentRef 通用对话框1{kStartupItemDialogId, 2008, rt::ComponentKind::FileDialog};

inline constexpr const char* kStartupItemDialogCaption = "添加/修改";

const rt::WindowLayout& StartupItemDialogLayout();

}  // namespace ui::startup_dialog
