// The start-up sequence of MainWindow: everything the window shows about this computer before the
// user does anything.
#pragma once

#include "frame/globals.h"

namespace korvane {

struct Program;

// The WindowCreated handler of MainWindow.
void OnMainWindowCreated(Program& program);

// The eight lines of one adapter's block of the multi-adapter text, each ending in CR LF.
std::vector<Text> AdapterBlockLines(const AdapterInfo& adapter);

}  // namespace korvane
