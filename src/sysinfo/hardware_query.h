// The hardware query: one trait of the computer as labelled lines, read through WMI.
#pragma once

#include "frame/program.h"
#include "runtime/text.h"

namespace korvane {

// The reply to the key of that number (1 to 14, see TraitKeys; 1 when left out): the labelled
// lines of the first instance of the key's class, joined by CR LF, blanks at both ends removed;
// the empty text when no instance qualifies or WMI cannot answer. Lets the waiting events through
// once, then reads through a WMI connection of its own. A number outside 1 to 14 is a run-time
// error.
rt::Text QueryHardwareTrait(Program& p, int number = 1);

}  // namespace korvane
