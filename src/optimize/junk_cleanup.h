// The junk-file cleanup page: the list file filelist.edb beside the program names plain paths and
// patterns; 按钮64 shows them in the grid and deletes each entry's files, 按钮61 starts the cleanup
// batch instead.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

// The attributes a pattern's search takes: read-only, hidden, system and archive files; never a
// folder.
inline constexpr int kJunkSearchAttributes = 0x27;
// The grid's data type of a text cell.
inline constexpr int kGridCellText = 1;

void CleanJunkFiles(Program& program);
// Fills 高级表格1 from the open list file: one row a record, every status "未处理".
void LoadJunkList(Program& program);
// Cleans one entry and writes its status into column 1 of the grid's cursor row.
void CleanJunkPath(Program& program, const rt::Text& entry);
void RunJunkCleanupBatch(Program& program);

}  // namespace korvane
