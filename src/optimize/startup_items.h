// The start-up programs list of the page 开机启动项: the values of the current user's and the
// local machine's Run keys, one row of 超级列表框1 per value, and deleting one of them.
#pragma once

#include "frame/program.h"

namespace korvane {

// The two Run keys (below the local machine and the current user).
inline constexpr const char* kLocalMachineRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kCurrentUserRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Empties `items`, then appends every value of the key `keyPath` below the root (a registry
// root code 1 to 5), in the key's enumeration order: the value's name, and its data as text up to
// the first zero byte whatever its type. A value too long for the first buffers is read again with
// larger ones, so no value hides the ones after it. A key that cannot be opened gives no item. A
// root code outside 1 to 5 is run-time error 9, before anything is read. Gives the item count.
int EnumerateRegistryValues(Program& p, int root, const Text& keyPath, Array<StartupItem>& items);

// Shows startupItems in 超级列表框1, record k as row k - 1.
void FillStartupItemList(Program& p);

// Reads both Run keys into startupItems, the current user's values first, and refills the list.
// Touches nothing else; callable on its own at any time on the user-interface thread.
void RefreshStartupItems(Program& p);

// ListViewSelectionChanged of 超级列表框1: the selected row becomes the current start-up item;
// no selection leaves the current item as it was.
void OnStartupItemSelected(Program& p);

// SuperButtonClicked of 超级按钮_删除: after a Yes to "请确认删除?", removes the value named as
// the current start-up item from both Run keys, then refreshes the list.
void DeleteStartupItem(Program& p);

}  // namespace korvane
