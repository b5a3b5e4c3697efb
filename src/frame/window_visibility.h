// MainWindow in the notification area: the icon's mouse events, minimise-to-hide, the menu items
// that show, hide and end the program, and the usage and About texts.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

// Notification-area icon codes as the runtime reports them.
inline constexpr int kTrayLeftButton = 1;
inline constexpr int kTrayRightButton = 3;

void OnTrayEvent(Program& program, int code);
void OnMainWindowResized(Program& program);
void ShowMainWindow(Program& program);
void HideMainWindow(Program& program);
void ExitFromMenu(Program& program);
void ShowUsage(Program& program);
void ShowAbout(Program& program);

// The two texts, their lines joined by a single CR.
rt::Text UsageText();
rt::Text AboutText();

}  // namespace korvane
