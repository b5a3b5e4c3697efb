// StartupItemDialog's handlers, and the two buttons of the page 开机启动项 that open it: the
// window writes one entry as a string value of the local machine's Run key.
#pragma once

#include "frame/program.h"

namespace korvane {

// startupDialogMode values.
inline constexpr int kStartupDialogAdd = 0;
inline constexpr int kStartupDialogModify = 1;

// SuperButtonClicked of 超级按钮_添加 and 超级按钮_修改 on MainWindow: open StartupItemDialog
// modally, empty or holding the current start-up item; return once the window has closed.
void AddStartupItem(Program& p);
void ModifyStartupItem(Program& p);

// WindowCreated of StartupItemDialog.
void OnStartupDialogCreated(Program& p);
// ButtonClicked of 按钮_打开: a file chosen in the open-file dialog becomes the command.
void BrowseStartupItemPath(Program& p);
// SuperButtonClicked of 超级按钮_确定: writes the entry, refreshes the list, closes the window.
void SaveStartupItem(Program& p);
// SuperButtonClicked of 超级按钮_取消: closes the window; nothing is written.
void CancelStartupItemDialog(Program& p);

}  // namespace korvane
