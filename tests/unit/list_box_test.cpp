/*
 * Checks the in-memory list box that other tests rely on: items and their values stay in the order
 * added, unsorted, and a clear removes both along with the selection.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using namespace ui::main;

class ListBoxTest : public testing_support::ProgramTest {
 protected:
  rt::headless::HeadlessListBoxes& listBox = backend.listBoxes;
};

TEST_F(ListBoxTest, ItemsKeepTheOrderOfTheCallsAndClearEmptiesTheList) {
  listBox.ListBoxAddItem(列表框1, "内网", 1);
  listBox.ListBoxAddItem(列表框1, "b", 2);
  listBox.ListBoxAddItem(列表框1, "a", 3);
  listBox.ListBoxAddItem(列表框1, "", 4);
  rt::headless::ControlState s = ui.State(列表框1);
  EXPECT_TEXT_EQ(s.items, (std::vector<rt::Text>{"内网", "b", "a", ""}));
  EXPECT_EQ(s.itemValues, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(ui.State(列表框2).items.empty()) << "another list box is not touched";

  // Index 3 is a real item with empty text, while 4 and -1 lie outside the list; all give "", so
  // the text alone cannot tell them apart.
  struct Case {
    int index;
    rt::Text text;
  } cases[] = {{0, "内网"}, {2, "a"}, {3, ""}, {4, ""}, {-1, ""}};
  for (const Case& c : cases) EXPECT_TEXT_EQ(listBox.ListBoxItemText(列表框1, c.index), c.text) << c.index;

  // Selected first so that the -1 after the clear shows a real reset.
  ui.SetListBoxSelectedIndex(列表框1, 1);
  EXPECT_EQ(ui.ListBoxSelectedIndex(列表框1), 1);
  listBox.ListBoxClear(列表框1);
  s = ui.State(列表框1);
  EXPECT_TRUE(s.items.empty());
  EXPECT_TRUE(s.itemValues.empty());
  EXPECT_EQ(ui.ListBoxSelectedIndex(列表框1), -1);
  EXPECT_TEXT_EQ(listBox.ListBoxItemText(列表框1, 0), "");
}

}  // namespace
