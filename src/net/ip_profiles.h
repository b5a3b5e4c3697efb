// IP profiles: the five addresses of the adapter panel saved under a name in ipconfig.ini in the
// program's folder (one section a profile), listed in 列表框1 and put back into the five boxes.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

inline constexpr const char* kDefaultProfileName = "内网";

// ipconfig.ini in the program's folder, built afresh at each call.
rt::Text IpProfileFilePath(Program& program);

// The start-up sequence's step: fills 列表框1, puts "内网" in 方案名 and starts the adapter
// discovery worker, without waiting for it.
void LoadIpProfileList(Program& program);
// ButtonClicked of 刷新: fills 列表框1 with the file's section names, in file order.
void RelistIpProfiles(Program& program);
// ButtonClicked of 保存配置: writes the name and the five addresses under the name in 方案名, then
// says whether every write succeeded.
void SaveIpProfile(Program& program);
// ListBoxSelectionChanged of 列表框1: the selected profile's addresses into the five IP boxes; a
// missing key empties its box.
void LoadIpProfile(Program& program);

}  // namespace korvane
