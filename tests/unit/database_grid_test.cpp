// The record-file database and the grid as the runtime gives them (headless backend).
#include <gtest/gtest.h>

#include "runtime/headless/backend_headless.h"
#include "runtime/record_file.h"
#include "test_support.h"
#include "ui/main_window.h"

namespace {

using rt::Text;
using rt::Value;

// The paths differ in case on purpose: the file is stored as a.edb and opened as A.EDB, so this
// test needs the lookup to ignore case. The database is built on the same files object the test
// writes to, which is how a later WriteFile reaches a later OpenDatabase.
TEST(Database, OpensByPathUnderAnAliasAndReadsTheCurrentRecord) {
  rt::headless::HeadlessFiles files;
  rt::headless::HeadlessDatabase database(files);
  files.WriteFile("C:\\a.edb", *rt::BuildListFile({"one", "two", "three"}));
  files.WriteFile("C:\\b.edb", *rt::BuildListFile({"only"}));

  // With no table open the three calls answer 0, the empty text and false instead of raising an
  // error.
  EXPECT_EQ(database.DatabaseRecordCount(), 0);  // nothing open yet
  EXPECT_EQ(database.DatabaseReadField(1), Value{Text()});
  EXPECT_FALSE(database.DatabaseGoToRecord(1));

  ASSERT_TRUE(database.OpenDatabase("C:\\A.EDB", "a"));
  EXPECT_EQ(database.DatabaseRecordCount(), 3);
  EXPECT_EQ(database.DatabaseReadField(1), Value{Text("one")});  // the first record is current
  struct Step {
    int goTo;
    bool moved;
    // The steps run in order and share one position. Going to 3 reads "three"; 0 and 4 lie outside
    // 1 to 3, so the move is refused and "three" stays current; 2 moves to "two", and -1 leaves it
    // there.
    Text field1;
  } steps[] = {{3, true, "three"}, {0, false, "three"}, {4, false, "three"}, {2, true, "two"}, {-1, false, "two"}};
  for (const Step& s : steps) {
    EXPECT_EQ(database.DatabaseGoToRecord(s.goTo), s.moved) << s.goTo;
    EXPECT_EQ(database.DatabaseReadField(1), Value{s.field1}) << s.goTo;
  }
  // A list file's records have a single field, numbered 1, so 2 and 0 both fall outside and read
  // as the empty text.
  EXPECT_EQ(database.DatabaseReadField(2), Value{Text()});
  EXPECT_EQ(database.DatabaseReadField(0), Value{Text()});

  // The table opened last is the current one; opening an alias again reads the file anew.
  ASSERT_TRUE(database.OpenDatabase("C:\\b.edb", "b"));
  EXPECT_EQ(database.DatabaseRecordCount(), 1);
  // The file changes while alias "a" is already open with three records. The count of 1 after the
  // second open can therefore only come from the new contents.
  files.WriteFile("C:\\a.edb", *rt::BuildListFile({"new"}));
  ASSERT_TRUE(database.OpenDatabase("C:\\a.edb", "a"));
  EXPECT_EQ(database.DatabaseRecordCount(), 1);
  EXPECT_EQ(database.DatabaseReadField(1), Value{Text("new")});
  EXPECT_TRUE(files.HasFile("C:\\a.edb"));  // never written
}

TEST(Database, WhatIsNoSoundRecordFileOpensAsATableWithoutRecords) {
  rt::headless::HeadlessFiles files;
  rt::headless::HeadlessDatabase database(files);
  files.WriteFile("C:\\good.edb", *rt::BuildListFile({"x"}));
  rt::ByteArray cut = *rt::BuildListFile({"x"});
  // One byte less is enough for the whole file to be rejected; the record "x" is not salvaged.
  cut.pop_back();
  files.WriteFile("C:\\cut.edb", cut);
  files.WriteFile("C:\\text.edb", Text("x\r\n"));
  // This is one byte above the limit, the smallest size that the limit itself must refuse.
  files.WriteFile("C:\\huge.edb", rt::ByteArray(static_cast<std::size_t>(rt::kMaxRecordFileSize) + 1));
  files.AddFolder("C:\\folder.edb");
  // A sound record file, but larger than a table of ours is.
  files.WriteFile("C:\\large.edb", *rt::BuildListFile({Text(static_cast<std::size_t>(rt::kMaxRecordFileSize), 'x')}));
  for (const char* path : {"C:\\missing.edb", "C:\\cut.edb", "C:\\text.edb", "C:\\huge.edb", "C:\\large.edb", "C:\\folder.edb"}) {
    // The good table is opened first under the same alias. Its single record would give a count of
    // 1 and a successful move to record 1, so the zeros below prove that a failed open replaces
    // the earlier table and does not leave it current.
    ASSERT_TRUE(database.OpenDatabase("C:\\good.edb", "list"));
    EXPECT_FALSE(database.OpenDatabase(path, "list")) << path;
    EXPECT_EQ(database.DatabaseRecordCount(), 0) << path;
    EXPECT_FALSE(database.DatabaseGoToRecord(1)) << path;
    EXPECT_EQ(database.DatabaseReadField(1), Value{Text()}) << path;
  }
}

// Files whose size, asked apart from the read, tells of the file as it was before it changed.
class ChangingFiles final : public rt::Files {
 public:
  ChangingFiles(long long sizeBefore, rt::ByteArray contentsNow)
      : sizeBefore_(sizeBefore), contents_(std::move(contentsNow)) {}
  int reads = 0;

  Text SpecialFolderPath(int) override { return "C:\\Temp\\"; }
  Text GetProgramFolder() override { return "C:\\Korvane"; }
  long long FileSize(const Text&) override { return sizeBefore_; }
  rt::ByteArray ReadFileBytes(const Text&) override {
    ++reads;
    return contents_;
  }
  bool RemoveFile(const Text&) override { return false; }
  Text TempFileName(const Text&) override { return {}; }
  bool FileExists(const Text&) override { return true; }
  Text FindFileName(const Text&, int) override { return {}; }
  Text FoundFilePath(const Text& folder, const Text& name) override { return folder + name; }
  void EndFileSearch() override {}

 private:
  long long sizeBefore_;
  rt::ByteArray contents_;
};

TEST(Database, TheFileIsReadOnceAndJudgedOnWhatWasRead) {
  const rt::ByteArray sound = *rt::BuildListFile({"a", "b"});
  const rt::ByteArray soundButLarge =
      *rt::BuildListFile({Text(static_cast<std::size_t>(rt::kMaxRecordFileSize), 'x')});
  const struct {
    const char* what;
    long long sizeBefore;
    rt::ByteArray now;
    int records;
  } cases[] = {
      {"grown past the largest table since its size was taken", 16, soundButLarge, 0},
      {"cut down to a sound table since its size was taken", rt::kMaxRecordFileSize + 1, sound, 2},
      {"gone since its size was taken", static_cast<long long>(sound.size()), {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChangingFiles files(c.sizeBefore, c.now);
    rt::headless::HeadlessDatabase database(files);
    EXPECT_EQ(database.OpenDatabase("C:\\Korvane\\filelist.edb", "filelist"), c.records > 0);
    EXPECT_EQ(database.DatabaseRecordCount(), c.records);
    EXPECT_EQ(files.reads, 1);
  }
}

TEST(Grid, RowsCellsCursorAndBar) {
  rt::headless::HeadlessBackend backend;
  backend.windows.LoadWindow(ui::main::MainWindowLayout());
  rt::Grids& grid = backend.grids;
  const rt::ComponentRef g = ui::main::高级表格1;
  const rt::ComponentRef bar = ui::main::进度条1;

  // A freshly loaded grid has no rows, and -1 stands for no cursor row because rows count from 0.
  EXPECT_EQ(grid.GridRowCount(g), 0);
  EXPECT_EQ(grid.GridCursorRow(g), -1);
  grid.SetGridRowCount(g, 3);
  EXPECT_EQ(grid.GridRowCount(g), 3);
  EXPECT_EQ(grid.GridGetCell(g, 2, 1), Value{Text()});
  grid.GridSetCell(g, 0, 0, rt::kGridCellText, Text("a"));
  grid.GridSetCell(g, 2, 1, rt::kGridCellText, std::int64_t{5});
  // Outside the grid: nothing is stored, the empty text is read.
  for (auto [row, column] : {std::pair{3, 0}, {-1, 0}, {0, 2}, {0, -1}}) {
    // With three rows, row 3 is the first one too many, and column 2 is the first outside columns
    // 0 and 1. Writing there must neither fail nor grow the grid.
    grid.GridSetCell(g, row, column, rt::kGridCellText, Text("no"));
    EXPECT_EQ(grid.GridGetCell(g, row, column), Value{Text()}) << row << "," << column;
    grid.GridSetCursor(g, row, column);
    EXPECT_EQ(grid.GridCursorRow(g), -1) << row << "," << column;
  }
  // The refused writes must not have spilled into neighbouring cells, so both stored values are
  // read again.
  EXPECT_EQ(grid.GridGetCell(g, 0, 0), Value{Text("a")});
  EXPECT_EQ(grid.GridGetCell(g, 2, 1), Value{std::int64_t{5}});  // a cell keeps its type

  grid.GridSetCursor(g, 2, 1);
  EXPECT_EQ(grid.GridCursorRow(g), 2);
  grid.SetGridRowCount(g, 5);  // the cursor's row remains
  EXPECT_EQ(grid.GridCursorRow(g), 2);
  EXPECT_EQ(grid.GridGetCell(g, 2, 1), Value{std::int64_t{5}});
  // Two rows leave only rows 0 and 1, so the cursor's row 2 disappears and the cursor falls back
  // to -1.
  grid.SetGridRowCount(g, 2);  // it goes, with its values
  EXPECT_EQ(grid.GridCursorRow(g), -1);
  // Growing back to three rows brings a blank row 2, not the old 5, while row 0 was never removed
  // and keeps "a".
  grid.SetGridRowCount(g, 3);
  EXPECT_EQ(grid.GridGetCell(g, 2, 1), Value{Text()});
  EXPECT_EQ(grid.GridGetCell(g, 0, 0), Value{Text("a")});
  // A negative count is taken as 0.
  grid.SetGridRowCount(g, -4);
  EXPECT_EQ(grid.GridRowCount(g), 0);

  EXPECT_EQ(grid.ProgressPosition(bar), 0);
  // Positions are held within 0 to 100: 101 is stored as 100 and -5 as 0.
  for (auto [set, got] : {std::pair{33, 33}, {100, 100}, {101, 100}, {-5, 0}}) {
    grid.SetProgressPosition(bar, set);
    EXPECT_EQ(grid.ProgressPosition(bar), got) << set;
  }
}

}  // namespace
