// korvane.ini, the settings the program keeps beside itself: the lookup service's host and the
// forum addresses. Read through the profile-file operations at each use.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

// korvane.ini in the program's folder.
rt::Text SettingsFilePath(Program& program);

}  // namespace korvane
