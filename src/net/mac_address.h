// The MAC-address change of the frame 信息修改: the new address goes into the NetworkAddress value
// of the last PCI adapter among the adapter class subkeys 0001 to 0010, and devcon restarts that
// device; without such an adapter nothing is written or restarted, and the write is reported as
// failed. Every step is reported on standard output; 编辑框9 shows the last adapter's address
// afterwards.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

// ButtonClicked of 按钮3: "00" and five random pairs 11 to 99.
void ChangeMacAddress(Program& program);
// ButtonClicked of 按钮2: the address as 编辑框9 holds it.
void ChangeMacAddressTyped(Program& program);

// A stored NetworkAddress as pairs joined by "-": bytes 1-2, 3-4, ... 11-12; a shorter value
// gives shorter or empty pairs, bytes after the twelfth are left out.
rt::Text FormatStoredAddress(const rt::Text& stored);

// True when the text holds a character that means something to cmd on an unquoted command line
// (" % ^ & | < > ( ) ! or a line break); bytes inside a Chinese character do not count.
bool HoldsCmdMetacharacter(const rt::Text& text);

}  // namespace korvane
