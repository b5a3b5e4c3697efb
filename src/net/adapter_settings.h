// Shows the TCP/IP settings of the adapter selected in the adapter box.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

inline constexpr const char* kNoAdapterFound = "未发现网卡信息";

void ShowAdapterSettings(Program& program);
// ComboSelectionChanged of 组合框1: ShowAdapterSettings unless the worker is discovering.
void OnAdapterSelected(Program& program);
// The first string of a multi-string (or the text of a string) value under HKEY_LOCAL_MACHINE;
// "" when the key cannot be opened or the value is missing.
rt::Text ReadMultiStringValue(Program& program, const rt::Text& key, const rt::Text& name);
// The interface key of the selected adapter; false when the box holds no adapter or none is
// selected.
bool SelectedInterfaceKey(Program& program, rt::Text& key, int& element);

}  // namespace korvane
