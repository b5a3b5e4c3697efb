// The hardware inventory page: the tree 树型框1 of MainWindow, filled once at start-up.
#pragma once

#include "frame/program.h"

namespace korvane {

// Runs the 14 hardware queries in turn and adds each reply's lines under the tree's two design
// items: the computer name and the operating system under "系统信息", the hardware under
// "硬件信息". Each query runs just before its items are added; replies are added unchecked, and an
// empty reply still adds the items of the one-item steps.
void FillSystemInfoTree(Program& p);

}  // namespace korvane
