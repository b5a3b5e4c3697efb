/*
 * Builds the path afresh on each call, adding the backslash itself.
 */
#include "frame/settings_file.h"

#include "frame/program.h"

namespace korvane {

rt::Text SettingsFilePath(Program& p) { return p.files.GetProgramFolder() + "\\korvane.ini"; }

}  // namespace korvane
