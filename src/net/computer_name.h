// The computer-name change of the frame 信息修改: the new name goes into the four registry values
// that hold the computer name and the TCP/IP host name; nothing is restarted.
#pragma once

namespace korvane {

struct Program;

// ButtonClicked of 按钮4: the name as 计算机名_编辑框 holds it, blanks and all.
void ChangeComputerName(Program& program);
// A random six-digit name (111111 to 999999), shown in 计算机名_编辑框 before it is written.
void ChangeComputerNameRandom(Program& program);
// ButtonClicked of 按钮5.
void RandomizeComputerName(Program& program);

}  // namespace korvane
