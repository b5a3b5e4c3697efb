// List views and file dialogs of the in-memory runtime, as the program's routines rely on them.
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"
#include "ui/startup_item_dialog.h"

namespace {

using namespace testing_support;
using ui::main::超级列表框1;

class ListViewTest : public ProgramTest {
 protected:
  // One string per row with each cell in brackets, so an empty cell still shows: "[丙][]".
  std::vector<std::string> Rows() {
    std::vector<std::string> shown;
    for (const auto& row : ui.State(超级列表框1).rows) {
      std::string line;
      for (const auto& cell : row) line += "[" + cell + "]";
      shown.push_back(line);
    }
    return shown;
  }
};

TEST_F(ListViewTest, RowsGoWhereTheyAreInsertedAndCellsOnlyIntoColumnsThatExist) {
  rt::ListViews& lv = program.listView;
  // The list grows as 甲; 甲乙; 丙甲乙; 丙甲丁乙; and position 99, past the end, appends 戊 at index 4.
  struct Step {
    std::string title;
    int position;  // kListViewEnd, or where
    int index;     // given back
  } steps[] = {{"甲", rt::kListViewEnd, 0}, {"乙", rt::kListViewEnd, 1}, {"丙", 0, 0}, {"丁", 2, 2}, {"戊", 99, 4}};
  for (const Step& s : steps) EXPECT_EQ(lv.ListViewInsertItem(超级列表框1, s.title, s.position), s.index);
  lv.ListViewSetCellText(超级列表框1, 1, 1, "C:\\甲.exe");
  lv.ListViewSetCellText(超级列表框1, 4, 0, "戊2");
  // With five rows and two columns, the valid indexes are 0 to 4 and 0 to 1. Writes outside them
  // are dropped and add neither row nor column.
  lv.ListViewSetCellText(超级列表框1, 5, 1, "no such row");
  lv.ListViewSetCellText(超级列表框1, -1, 1, "no such row");
  lv.ListViewSetCellText(超级列表框1, 0, 2, "no such column");
  EXPECT_TEXT_EQ(Rows(), (std::vector<std::string>{"[丙][]", "[甲][C:\\甲.exe]", "[丁][]", "[乙][]", "[戊2][]"}));

  // The selection follows its row when one is inserted before it, and goes with a clear.
  ui.SelectItem(超级列表框1, 1);
  lv.ListViewInsertItem(超级列表框1, "己", 0);
  // 甲 was selected at 1; 己 goes in before it, so it is now at 2. Appending 庚 below moves nothing.
  EXPECT_EQ(lv.ListViewSelectedIndex(超级列表框1), 2);
  lv.ListViewInsertItem(超级列表框1, "庚", rt::kListViewEnd);
  EXPECT_EQ(lv.ListViewSelectedIndex(超级列表框1), 2);
  // Seven rows exist by now, so 7 is the first index outside. Selecting outside removes the
  // selection instead of keeping the old one.
  for (int outside : {-1, 7, 100}) {
    ui.SelectItem(超级列表框1, outside);
    EXPECT_EQ(lv.ListViewSelectedIndex(超级列表框1), -1) << outside;
  }
  ui.SelectItem(超级列表框1, 6);
  EXPECT_EQ(lv.ListViewSelectedIndex(超级列表框1), 6);
  lv.ListViewClear(超级列表框1);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(lv.ListViewSelectedIndex(超级列表框1), -1);
  // The items are the column titles, which a clear must leave in place.
  EXPECT_TEXT_EQ(ui.State(超级列表框1).items, (std::vector<std::string>{"启动项名称", "软件路径"}));
}

TEST_F(ListViewTest, AFileDialogKeepsItsLastChoiceAndANewWindowStartsWithout) {
  namespace dialog = ui::startup_dialog;
  rt::FileDialogs& fd = program.fileDialog;
  ui.LoadWindow(dialog::StartupItemDialogLayout());
  EXPECT_TEXT_EQ(fd.FileDialogFileName(dialog::通用对话框1), "");
  // No answer means the user cancels. The third step cancels after a choice was made and must
  // still report the earlier name.
  struct Step {
    std::optional<std::string> answer;
    bool chosen;
    std::string name;
  } steps[] = {{std::nullopt, false, ""}, {"C:\\a b\\程序.exe", true, "C:\\a b\\程序.exe"}, {std::nullopt, false, "C:\\a b\\程序.exe"}};
  for (const Step& s : steps) {
    fileDialogs.AnswerNextOpenDialog(s.answer);
    EXPECT_EQ(fd.ShowOpenFileDialog(dialog::通用对话框1), s.chosen);
    EXPECT_TEXT_EQ(fd.FileDialogFileName(dialog::通用对话框1), s.name);
  }
  EXPECT_FALSE(fd.ShowOpenFileDialog(dialog::通用对话框1));  // no answer given: cancelled
  // The remembered name belongs to the dialog component, so destroying and reloading the window
  // has to start it empty.
  ui.DestroyComponent(dialog::StartupItemDialog);
  ui.LoadWindow(dialog::StartupItemDialogLayout());
  EXPECT_TEXT_EQ(fd.FileDialogFileName(dialog::通用对话框1), "");
  // Three from the steps and one without an answer: cancelled dialogs count as shown.
  EXPECT_EQ(fileDialogs.OpenDialogsShown(), 4);
}

}  // namespace
