#include <gtest/gtest.h>

#include <algorithm>

#include "optimize/junk_cleanup.h"
#include "runtime/file_search.h"
#include "runtime/record_file.h"
#include "test_support.h"

namespace {

using rt::Text;
using testing_support::Utf8;
using namespace ui::main;

// The list lies on the same in-memory disk as the junk, so it turns up in every FilePaths()
// result.
constexpr const char* kListPath = "C:\\Korvane\\filelist.edb";

class JunkCleanup : public testing_support::ProgramTest {
 protected:
  rt::headless::HeadlessGrids& grids = backend.grids;
  rt::headless::HeadlessDatabase& database = backend.database;

  void WriteList(const std::vector<Text>& entries) { files.WriteFile(kListPath, *rt::BuildListFile(entries)); }
  void Junk(const Text& path) { files.WriteFile(path, Text("junk")); }

  // Column 0 and column 1 of every row.
  std::vector<Text> Entries() { return Column(0); }
  std::vector<Text> Statuses() { return Column(1); }
  // Cells are compared as display text, which lets number and byte cells be checked as well: the
  // bytes 00 FF read "00FF".
  std::vector<Text> Column(int column) {
    std::vector<Text> out;
    for (int row = 0; row < grids.GridRowCount(高级表格1); ++row) {
      out.push_back(rt::ValueDisplayText(grids.GridGetCell(高级表格1, row, column)));
    }
    return out;
  }
  // The history grows over the whole test, so a test with several runs has to cut out the part
  // belonging to each.
  std::vector<int> Progress() { return ui.State(进度条1).progressHistory; }
};

TEST_F(JunkCleanup, EveryKindOfEntryGetsItsStatusAndOnlyItsFilesGo) {
  // A scratch folder with what each entry below is about.
  Junk("C:\\Junk\\a.log");
  Junk("C:\\Junk\\held.log");
  files.HoldOpen("C:\\Junk\\held.log");
  // Would match "a?.txt" if "?" worked as a wildcard; it must survive.
  Junk("C:\\Junk\\a1.txt");
  Junk("C:\\Junk\\t1.tmp");
  // Upper case on purpose: "*.tmp" has to remove this one too.
  Junk("C:\\Junk\\T2.TMP");
  files.AddFolder("C:\\Junk\\folder.tmp");       // a folder whose name the pattern matches
  files.AddFolder("C:\\Junk\\subdir");
  Junk("C:\\Junk\\subdir\\deep.tmp");             // below the pattern's folder
  Junk("C:\\Logs\\x.log");
  Junk("C:\\Logs\\x.logx");                       // Windows's search finds it by its short name
  // X~1.LOG fits "*.log", so the search returns x.logx as well. It must be passed over without
  // counting as a failure: the file stays and the row still reads 全部清除.
  files.SetShortName("C:\\Logs\\x.logx", "X~1.LOG");
  for (const char* name : {"1", "2", "3", "4"}) Junk(Text("C:\\Dumps\\") + name + ".dmp");
  // Three of the four dumps are held open, hence "3个文件无法清除" while 4.dmp goes.
  for (const char* name : {"1", "2", "3"}) files.HoldOpen(Text("C:\\Dumps\\") + name + ".dmp");
  // Not held open despite its name. It stays because a pattern does not reach into subfolders, and
  // it is not among the three counted.
  Junk("C:\\Dumps\\one\\held.dmp");
  Junk("C:\\Attr\\hidden.bak");
  // Hidden and system files are removed; the read-only one below is not and makes up the 1 in
  // "1个文件无法清除".
  files.SetAttributes("C:\\Attr\\hidden.bak", rt::kAttributeHidden | rt::kAttributeSystem);
  Junk("C:\\Attr\\readonly.bak");
  files.SetAttributes("C:\\Attr\\readonly.bak", rt::kAttributeReadOnly | rt::kAttributeArchive);

  struct Row {
    Text entry;
    Text status;
  } rows[] = {
      {"C:\\Junk\\a.log", "清除完毕"},
      {"C:\\Junk\\held.log", "无法清除"},
      {"C:\\Junk\\missing.log", "找不到文件"},
      {"", "找不到文件"},
      {"C:\\Junk\\a?.txt", "找不到文件"},       // "?" alone makes no pattern
      {"C:\\Junk\\*.none", "找不到文件"},
      {"C:\\Junk\\sub*", "找不到文件"},         // matches only a folder
      {"C:\\Junk\\*.tmp", "全部清除"},
      {"C:\\Logs\\*.log", "全部清除"},
      {"C:\\Dumps\\*.dmp", "3个文件无法清除"},
      {"C:\\Attr\\*.bak", "1个文件无法清除"},
      {"C:\\Nowhere\\*.tmp", "找不到文件"},
  };
  std::vector<Text> entries, statuses;
  for (const Row& row : rows) {
    entries.push_back(row.entry);
    statuses.push_back(row.status);
  }
  WriteList(entries);

  ui.Click(按钮64);

  EXPECT_TRUE(ui.RuntimeErrors().empty());
  EXPECT_TEXT_EQ(Entries(), entries);
  EXPECT_TEXT_EQ(Statuses(), statuses);
  // This is the complete list of files left, so one wrongly removed and one wrongly kept both
  // show. Gone are a.log, t1.tmp, T2.TMP, x.log, 4.dmp and hidden.bak.
  EXPECT_TEXT_EQ(files.FilePaths(), (std::vector<Text>{
                                        "C:\\Attr\\readonly.bak",
                                        "C:\\Dumps\\1.dmp", "C:\\Dumps\\2.dmp", "C:\\Dumps\\3.dmp",
                                        "C:\\Dumps\\one\\held.dmp",
                                        "C:\\Junk\\a1.txt", "C:\\Junk\\held.log", "C:\\Junk\\subdir\\deep.tmp",
                                        "C:\\Korvane\\filelist.edb",
                                        "C:\\Logs\\x.logx",
                                    }));
  EXPECT_TRUE(files.HasFolder("C:\\Junk\\folder.tmp"));
  EXPECT_TRUE(files.HasFolder("C:\\Junk\\subdir"));
  EXPECT_EQ(ui.State(进度条1).progress, 100);
  EXPECT_FALSE(files.Searching());
}

TEST_F(JunkCleanup, APatternWithoutABackslashWorksInTheCurrentFolder) {
  // Differs from the program's folder, so c.tmp beside the list file shows that a bare pattern is
  // not resolved there.
  files.SetCurrentFolder("C:\\Work\\");
  Junk("C:\\Work\\a.tmp");
  Junk("C:\\Work\\b.tmp");
  Junk("C:\\Korvane\\c.tmp");
  Junk("C:\\Work\\held.tmp");
  files.HoldOpen("C:\\Work\\held.tmp");
  WriteList({"*.tmp"});
  ui.Click(按钮64);
  EXPECT_TEXT_EQ(Statuses(), (std::vector<Text>{"1个文件无法清除"}));
  EXPECT_TEXT_EQ(files.FilePaths(),
                 (std::vector<Text>{"C:\\Korvane\\c.tmp", "C:\\Korvane\\filelist.edb", "C:\\Work\\held.tmp"}));
}

TEST_F(JunkCleanup, AFoundNameThatEndsInADotOrABlankIsRemovedAndTestedAsItselfNotAsTheShorterName) {
  // Made under the prefix that keeps Windows from dropping the trailing dot or blank.
  struct Case {
    Text made;     // the found file
    Text other;    // the file an ordinary path of it would name
    bool held;     // the found file cannot be removed
    Text pattern;  // matches the found file only
    Text status;
  } cases[] = {
      {"\\\\?\\C:\\Dots\\a.", "C:\\Dots\\a", false, "C:\\Dots\\*.", "全部清除"},
      {"\\\\?\\C:\\Blank\\b ", "C:\\Blank\\b", false, "C:\\Blank\\b *", "全部清除"},
      {"\\\\?\\C:\\Held\\c.", "C:\\Held\\c", true, "C:\\Held\\*.", "1个文件无法清除"},
      {"\\\\?\\C:\\Missing\\d.", "", true, "C:\\Missing\\*.", "1个文件无法清除"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.pattern));
    for (const Text& path : files.FilePaths()) files.RemoveFile(path);
    Junk(c.made);
    if (!c.other.empty()) Junk(c.other);
    if (c.held) files.HoldOpen(c.made);
    WriteList({c.pattern});
    ui.Click(按钮64);
    EXPECT_TEXT_EQ(Statuses(), (std::vector<Text>{c.status}));
    EXPECT_EQ(files.HasFile(c.made), c.held);
    if (!c.other.empty()) {
      EXPECT_TRUE(files.HasFile(c.other));
    }
  }
}

TEST_F(JunkCleanup, TheBarMovesByTheShareOfRowsDoneWhateverTheRowsMatch) {
  Junk("C:\\Junk\\a.log");
  Junk("C:\\Junk\\b.tmp");
  // Each position is rows done * 100 / rows, rounded down. With 7 rows, row 4 gives 400 / 7 = 57.
  // Adding a rounded step of 14 each time would give 56 there and end at 98, not 100.
  struct Case {
    std::vector<Text> entries;
    std::vector<int> positions;
  } cases[] = {
      {{"C:\\Junk\\a.log", "C:\\Junk\\*.tmp", "C:\\None\\*", "x"}, {25, 50, 75, 100}},
      {{"a", "b", "c"}, {33, 66, 100}},
      {{"C:\\Junk\\*"}, {100}},
      {{"1", "2", "3", "4", "5", "6", "7"}, {14, 28, 42, 57, 71, 85, 100}},
  };
  for (const Case& c : cases) {
    grids.SetProgressPosition(进度条1, 40);  // a run starts from where the bar stands
    WriteList(c.entries);
    // Taken after the bar is set to 40, so that anything recorded by that call stays out of the
    // slice compared below.
    const std::size_t before = Progress().size();
    ui.Click(按钮64);
    const std::vector<int> history = Progress();
    EXPECT_EQ(std::vector<int>(history.begin() + static_cast<long>(before), history.end()), c.positions)
        << c.entries.size() << " rows";
  }
}

TEST_F(JunkCleanup, NoRecordsLeaveTheGridEmptyTheBarWhereItWasAndEveryFile) {
  Junk("C:\\Junk\\a.log");
  // Both records would remove a.log, so the file disappears if even one record of a damaged list
  // is acted on.
  const rt::ByteArray good = *rt::BuildListFile({"C:\\Junk\\a.log", "C:\\Junk\\*"});
  rt::ByteArray wrongSignature = good;
  wrongSignature[0] = 'X';
  // The first record's length stands after the header (16 bytes) and the field "entry" (7).
  constexpr std::size_t kFirstLength = 23;
  rt::ByteArray lengthPastTheEnd = good;
  // The byte held 13, the size of "C:\\Junk\\a.log"; 0xF0 is 240, more than this whole two-record
  // file has left.
  lengthPastTheEnd[kFirstLength] = 0xF0;
  // The truncated file loses its last three bytes, yet its first record is still whole. No row may
  // come from it: one bad record rejects the entire list.
  struct Case {
    const char* what;
    std::optional<rt::ByteArray> file;
  } cases[] = {
      {"no records", *rt::BuildListFile({})},
      {"no list file", std::nullopt},
      {"truncated", rt::ByteArray(good.begin(), good.end() - 3)},
      {"wrong signature", wrongSignature},
      {"a length past the end", lengthPastTheEnd},
      {"a text list in its place", rt::TextToBytes("C:\\Junk\\a.log\r\n")},
  };
  for (const Case& c : cases) {
    // A grid still holding the rows of an earlier run.
    grids.SetGridRowCount(高级表格1, 2);
    grids.SetProgressPosition(进度条1, 60);
    // The list of the previous case has to go first, or the case without a list file would read
    // that one.
    files.RemoveFile(kListPath);
    if (c.file) files.WriteFile(kListPath, *c.file);
    ui.Click(按钮64);
    EXPECT_EQ(grids.GridRowCount(高级表格1), 0) << c.what;
    EXPECT_EQ(ui.State(进度条1).progress, 60) << c.what;
    EXPECT_TRUE(files.HasFile("C:\\Junk\\a.log")) << c.what;
    EXPECT_TRUE(ui.RuntimeErrors().empty()) << c.what;
  }
  // Checks the test's own data: the undamaged file parses, and offset 23 really is the length. If
  // the layout changed, the damaged case would alter some other byte and might still pass for the
  // wrong reason.
  ASSERT_TRUE(rt::RecordFile::Parse(good));
  EXPECT_EQ(good[kFirstLength], Text("C:\\Junk\\a.log").size());
}

TEST_F(JunkCleanup, ASecondRunReloadsTheListAndFindsWhatIsGone) {
  Junk("C:\\Junk\\a.log");
  Junk("C:\\Junk\\b.tmp");
  Junk("C:\\Junk\\held.log");
  files.HoldOpen("C:\\Junk\\held.log");
  WriteList({"C:\\Junk\\a.log", "C:\\Junk\\*.tmp", "C:\\Junk\\held.log"});
  ui.Click(按钮64);
  EXPECT_TEXT_EQ(Statuses(), (std::vector<Text>{"清除完毕", "全部清除", "无法清除"}));

  // LoadJunkList reads from the database opened here. It only resets the rows to 未处理 and cleans
  // nothing.
  program.database.OpenDatabase(kListPath, "filelist");
  korvane::LoadJunkList(program);
  EXPECT_TEXT_EQ(Statuses(), (std::vector<Text>{"未处理", "未处理", "未处理"}));

  ui.Click(按钮64);
  EXPECT_TEXT_EQ(Statuses(), (std::vector<Text>{"找不到文件", "找不到文件", "无法清除"}));
  // Two runs of three rows each. The load between them adds no position.
  EXPECT_EQ(Progress(), (std::vector<int>{33, 66, 100, 33, 66, 100}));

  // The list file is read anew on every click.
  Junk("C:\\Junk\\c.log");
  WriteList({"C:\\Junk\\c.log"});
  ui.Click(按钮64);
  EXPECT_TEXT_EQ(Entries(), (std::vector<Text>{"C:\\Junk\\c.log"}));
  EXPECT_TEXT_EQ(Statuses(), (std::vector<Text>{"清除完毕"}));
}

TEST_F(JunkCleanup, AFirstFieldThatIsNotATextIsRuntimeErrorFiveWhenTheFirstRowIsCleaned) {
  // The second record leaves its first field out, and the grid then shows the type's zero value:
  // "0" for Integer, empty text for Bytes.
  struct Case {
    rt::FieldType type;
    rt::Value first, secondAbsent;
    std::vector<Text> shown;
  } cases[] = {
      {rt::FieldType::Integer, std::int64_t{7}, std::int64_t{0}, {"7", "0"}},
      {rt::FieldType::Bytes, rt::ByteArray{0x00, 0xFF}, rt::ByteArray{}, {"00FF", ""}},
  };
  for (const Case& c : cases) {
    Junk("C:\\Junk\\a.log");
    // The path stands in the second field, though that one is called "entry": column 0 must show
    // the first field whatever the names are.
    const std::vector<rt::FieldSpec> fields = {{c.type, "number"}, {rt::FieldType::Text, "entry"}};
    files.WriteFile(kListPath, *rt::BuildRecordFile(fields, {{c.first, rt::Value{Text("C:\\Junk\\a.log")}},
                                                             {std::nullopt, rt::Value{Text("C:\\Junk\\a.log")}}}));
    // Errors and positions pile up over both cases, so the sizes before the click mark where this
    // run's part begins.
    const std::size_t errors = ui.RuntimeErrors().size();
    const std::size_t positions = Progress().size();
    ui.Click(按钮64);
    // The rows are loaded with what the field holds; the run stops at the first row, as the
    // runtime reports the error: nothing is removed and the bar does not move.
    const std::vector<int> reported = ui.RuntimeErrors();
    EXPECT_EQ(std::vector<int>(reported.begin() + static_cast<long>(errors), reported.end()),
              (std::vector<int>{rt::kErrorWrongValueType}));
    EXPECT_TEXT_EQ(Entries(), c.shown);
    EXPECT_TEXT_EQ(Statuses(), (std::vector<Text>{"未处理", "未处理"}));
    EXPECT_EQ(Progress().size(), positions);
    EXPECT_TRUE(files.HasFile("C:\\Junk\\a.log"));
  }
}

TEST_F(JunkCleanup, TheStatusGoesToTheCursorRowAndTheSearchIsAlwaysEnded) {
  // These rows only provide status cells; the path to clean is handed to CleanJunkPath separately
  // and need not match the row's entry.
  WriteList({"a", "b", "c"});
  program.database.OpenDatabase(kListPath, "filelist");
  korvane::LoadJunkList(program);
  Junk("C:\\Junk\\x.tmp");
  // Statuses carry over from case to case, so each expected list includes the earlier results. The
  // first case removes x.tmp, which is why "*.tmp" finds nothing in the second.
  struct Case {
    int cursorRow;
    Text entry;
    std::vector<Text> statuses;
  } cases[] = {
      {2, "C:\\Junk\\x.tmp", {"未处理", "未处理", "清除完毕"}},
      {0, "C:\\Junk\\*.tmp", {"找不到文件", "未处理", "清除完毕"}},
      {1, "C:\\Junk\\*.none", {"找不到文件", "找不到文件", "清除完毕"}},
  };
  for (const Case& c : cases) {
    // A search left running (as after a pattern) is ended by every entry, plain ones included.
    files.FindFileName("C:\\Korvane\\*", 0x27);
    // The list file in C:\\Korvane gives the search something to find. Without a search running,
    // the check after the call would prove nothing.
    ASSERT_TRUE(files.Searching());
    grids.GridSetCursor(高级表格1, c.cursorRow, 0);
    korvane::CleanJunkPath(program, c.entry);
    EXPECT_TEXT_EQ(Statuses(), c.statuses) << Utf8(c.entry);
    EXPECT_FALSE(files.Searching()) << Utf8(c.entry);
  }
}

TEST_F(JunkCleanup, AnAbsentEntryIsTheEmptyText) {
  const std::vector<rt::FieldSpec> fields = {{rt::FieldType::Text, "entry"}};
  // The first record has no value for the field. It is treated like "", and the run goes on to the
  // second row, where "x" names no file.
  files.WriteFile(kListPath, *rt::BuildRecordFile(fields, {{std::nullopt}, {rt::Value{Text("x")}}}));
  ui.Click(按钮64);
  EXPECT_TEXT_EQ(Entries(), (std::vector<Text>{"", "x"}));
  EXPECT_TEXT_EQ(Statuses(), (std::vector<Text>{"找不到文件", "找不到文件"}));
}

TEST_F(JunkCleanup, TheBatchButtonStartsTheBatchByItsBareNameEachTimeWithoutWaiting) {
  // Every command fails to start. The click must stay silent even so, and the second click must
  // try again.
  processes.SetCommandScript([](rt::headless::HeadlessFiles&, const Text&) { return false; });  // not there
  ui.Click(按钮61);
  ui.Click(按钮61);
  const std::vector<rt::headless::CommandRecord> commands = processes.Commands();
  ASSERT_EQ(commands.size(), 2u);
  for (const rt::headless::CommandRecord& command : commands) {
    EXPECT_TEXT_EQ(command.commandLine, "清理系统垃圾WIN7安全专版.bat");
    EXPECT_FALSE(command.wait);
    EXPECT_EQ(command.showMode, rt::kShowNormal);
  }
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_TRUE(ui.RuntimeErrors().empty());
}

}  // namespace
