#include "optimize/junk_cleanup.h"

#include <vector>

#include "frame/program.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using namespace ui::main;
using rt::Text;

constexpr const char* kListFileName = "\\filelist.edb";
constexpr const char* kListAlias = "filelist";
constexpr const char* kCleanupBatch = "清理系统垃圾WIN7安全专版.bat";

}  // namespace

void CleanJunkFiles(Program& p) {
  const Text listPath = p.files.GetProgramFolder() + kListFileName;
  p.database.OpenDatabase(listPath, kListAlias);
  LoadJunkList(p);
  const int rows = p.grid.GridRowCount(高级表格1);
  for (p.globals.cleanupLoopIndex = 1; p.globals.cleanupLoopIndex <= rows; ++p.globals.cleanupLoopIndex) {
    const int i = p.globals.cleanupLoopIndex;
    p.grid.GridSetCursor(高级表格1, i - 1, 0);
    const Text entry = rt::ValueText(p.grid.GridGetCell(高级表格1, i - 1, 0));
    CleanJunkPath(p, entry);
    p.grid.SetProgressPosition(进度条1, static_cast<int>(static_cast<double>(i) * 100.0 / rows));
  }
}

void LoadJunkList(Program& p) {
  p.grid.SetGridRowCount(高级表格1, p.database.DatabaseRecordCount());
  for (int record = 1; record <= p.database.DatabaseRecordCount(); ++record) {
    p.database.DatabaseGoToRecord(record);
    const rt::Value entry = p.database.DatabaseReadField(1);
    p.grid.GridSetCell(高级表格1, record - 1, 0, kGridCellText, entry);
    p.grid.GridSetCell(高级表格1, record - 1, 1, kGridCellText, Text("未处理"));
  }
}

void CleanJunkPath(Program& p, const Text& entry) {
  Text status;
  if (rt::FindText(entry, "*") == -1) {
    if (p.files.FileExists(entry)) {
      status = p.files.RemoveFile(entry) ? "清除完毕" : "无法清除";
    } else {
      status = "找不到文件";
    }
  } else {
    Text name = p.files.FindFileName(entry, kJunkSearchAttributes);
    if (name.empty()) {
      status = "找不到文件";
    } else {
      const Text folder = rt::TextLeft(entry, rt::FindTextLast(entry, "\\"));
      // Every name is found before any file goes, so that removing cannot disturb the search.
      std::vector<Text> names;
      for (; !name.empty(); name = p.files.FindFileName()) names.push_back(name);
      int left = 0;
      for (const Text& found : names) {
        // The path of the folder and the name is not enough: a name that ends in a dot or a
        // blank would be taken as another file.
        const Text path = p.files.FoundFilePath(folder, found);
        p.files.RemoveFile(path);
        if (p.files.FileExists(path)) ++left;
      }
      status = left == 0 ? Text("全部清除") : rt::ToText(left) + "个文件无法清除";
    }
  }
  p.grid.GridSetCell(高级表格1, p.grid.GridCursorRow(高级表格1), 1, kGridCellText, status);
  p.files.EndFileSearch();
}

void RunJunkCleanupBatch(Program& p) { p.processes.RunCommandLine(kCleanupBatch, false); }

}  // namespace korvane
