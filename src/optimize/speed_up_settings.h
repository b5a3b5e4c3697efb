// 按钮65 on the page 开机启动项: the registry values that speed up start-up and shut-down.
#pragma once

namespace korvane {

struct Program;

// Writes the five values as 32-bit numbers, every one it can, then says whether all were written.
void ApplySpeedUpSettings(Program& program);

}  // namespace korvane
