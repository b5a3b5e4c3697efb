// Adapter discovery: the Ethernet adapters that devcon finds present and whose connection shows in
// ipconfig's output, listed in the adapter box with their interface GUIDs and device ids.
//
// Exclusion: a discovery runs while its caller holds the turn of Program::discovery. The worker
// thread waits for it; a handler on the user-interface thread only takes it when nobody holds it
// (a worker, or another handler that is waiting in a nested event loop) and otherwise does
// nothing, so the user-interface thread never blocks while the worker updates its controls.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

// The caller holds the discovery turn.
void DiscoverAdapters(Program& program);
// Entry of the discovery worker thread: waits for its turn, then runs one discovery.
void AdapterDiscoveryThread(Program& program);

// The name of an adapter class subkey: "0000" .. "9999", then the plain digits.
rt::Text ClassSubkeyName(int n);

// The path of the scratch file FindD.net in the temporary-files folder.
rt::Text ScratchFilePath(Program& program);
// The scratch file's text up to its first zero byte.
rt::Text ReadScratchText(Program& program);

// The path in double quotes when it holds a blank or a character cmd reads as more than part of
// a name ("&", "(", ...), so that cmd's ">" takes all of it.
rt::Text QuotedForCmd(const rt::Text& path);
// Empties the five IP boxes of the adapter panel.
void ClearAdapterIpBoxes(Program& program);

// The cmd line that runs devcon with a verb on one device id, the id in double quotes.
rt::Text DevconCommand(const rt::Text& verb, const rt::Text& deviceId);

// Whether a device id can stand between double quotes on a cmd line without changing what the
// line does.
bool IsSafeDeviceId(const rt::Text& deviceId);

}  // namespace korvane
