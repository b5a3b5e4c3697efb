// The buttons and the refresh timer of the adapter panel.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

void ApplyIpSettings(Program& program);
bool WriteMultiStringValue(Program& program, const rt::Text& key, const rt::Text& name,
                           const rt::Text& text);
void RefreshAdapterPanel(Program& program);
void OnAdapterRefreshTick(Program& program);
void OpenNetworkConnections(Program& program);

}  // namespace korvane
