// Reading the main window's menu bar from inside the program under test (see menu_dump.cpp).
#pragma once

#include <string>

#include "session.h"

namespace kv {

// The menu bar of `window` as JSON: [{text, id, separator, grayed, checked, items:[...]}].
// Loads kvmenudump.dll (beside the driver) into the window's process; throws Failure when that
// fails or no answer comes within `timeoutMs`.
std::string ReadMenuJson(const Session& session, HWND window, int timeoutMs);

}  // namespace kv
