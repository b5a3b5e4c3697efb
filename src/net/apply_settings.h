// The buttons and the refresh timer of the adapter panel.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

void ApplyIpSettings(Program& program);
// Writes `text` as the one string of a multi-string value under HKEY_LOCAL_MACHINE; true only
// when the key was opened and the value written.
bool WriteMultiStringValue(Program& program, const rt::Text& key, const rt::Text& name,
                           const rt::Text& text);
void RefreshAdapterPanel(Program& program);
void OnAdapterRefreshTick(Program& program);
void OpenNetworkConnections(Program& program);

}  // namespace korvane
