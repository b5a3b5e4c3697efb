/*
 * Checks how the system information tree is filled from WMI replies, and first that the headless
 * tree view numbers its items the way the fill needs. Serve installs the replies,
 * FillSystemInfoTree then queries class by class and adds the lines under two top items that the
 * window layout already contains, and the tests read the children back. Item indexes follow
 * display order over all levels, so the second top item moves down as the first gains children,
 * and its index has to be worked out anew after a fill.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/text.h"
#include "sysinfo/system_info_tree.h"
#include "test_support.h"
#include "ui/main_window.h"
#include "wmi_fixture.h"

namespace {

using rt::Text;
using testing_support::FixtureClass;

// The first top item keeps index 0, because no item is ever inserted above it.
constexpr int kSystemInfo = 0;

class SystemInfoTreeTest : public testing_support::ProgramTest {
 protected:
  void Serve(const std::vector<FixtureClass>& classes) {
    for (const FixtureClass& c : classes) backend.wmi.SetClass(c.className, c.instances);
  }
  std::vector<Text> Children(int index) { return backend.treeViews.Children(ui::main::树型框1, index); }
  // The index of "硬件信息": after "系统信息" and its children.
  int HardwareIndex() { return 1 + static_cast<int>(Children(kSystemInfo).size()); }

  // The items the full computer's replies give each top item, in step order.
  static std::vector<Text> ExpectedSystemInfo() {
    const auto replies = testing_support::FullComputerReplies();
    // Replies are stored from subscript 0, so these are keys 1 and 12: the computer name as a
    // single item with its label, then one item for each line of the second reply.
    std::vector<Text> items = {"计算机名：" + replies[0][0]};
    items.insert(items.end(), replies[11].begin(), replies[11].end());
    return items;
  }
  static std::vector<Text> ExpectedHardware() {
    const auto replies = testing_support::FullComputerReplies();
    std::vector<Text> items;
    // The keys count from 1, hence key - 1 below. Keys 1 and 12 are left out because their items
    // belong to the other top item. Key 10 gives one labelled item instead of one per line.
    for (int key : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}) {
      const auto& lines = replies[static_cast<std::size_t>(key - 1)];
      if (key == 10) {
        items.push_back("MAC：" + lines[0]);
      } else {
        items.insert(items.end(), lines.begin(), lines.end());
      }
    }
    return items;
  }
};

TEST(HeadlessTreeViews, NumberItemsInDisplayOrderOverAllLevels) {
  rt::headless::HeadlessBackend backend;
  backend.windows.LoadWindow(ui::main::MainWindowLayout());
  rt::TreeViews& tree = backend.treeViews;
  const auto t = ui::main::树型框1;
  EXPECT_EQ(tree.TreeItemCount(t), 2);
  struct Step {
    int parent;
    Text caption;
    int index;  // what TreeAddItem gives
  } steps[] = {
      {1, "b1", 2},     {0, "a1", 1},   {0, "a2", 2},   {1, "a1.1", 2},  {4, "b2", 6},
      {6, "b2.1", 7},   {3, "a2.1", 4}, {9, "none", -1}, {-1, "none", -1}, {-2, "none", -1},
  };
  // Each parent index is valid only at the moment of its step. Adding a1 under 0 moves 硬件信息 from 1
  // to 2, and after a2 and a1.1 it stands at 4, the parent used for b2. With nine items present, 9
  // is just past the end and is refused like the negative ones, so the count stays 9.
  for (const Step& s : steps) EXPECT_EQ(tree.TreeAddItem(t, s.parent, s.caption), s.index) << s.caption;
  std::vector<Text> order;
  std::vector<int> depths;
  for (const auto& item : backend.treeViews.Items(t)) {
    order.push_back(item.caption);
    depths.push_back(item.depth);
  }
  EXPECT_EQ(order, (std::vector<Text>{"系统信息", "a1", "a1.1", "a2", "a2.1", "硬件信息", "b1", "b2",
                                      "b2.1"}));
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 1, 2, 0, 1, 1, 2}));
  EXPECT_EQ(tree.TreeItemCount(t), 9);
}

TEST_F(SystemInfoTreeTest, AComputerWhoseQueriesAllAnswerGives8And47ChildrenInStepOrder) {
  Serve(testing_support::FullComputer());
  korvane::FillSystemInfoTree(program);

  EXPECT_TEXT_EQ(Children(kSystemInfo), ExpectedSystemInfo());
  // One item for the computer name and seven for the operating system. The following subscript 9
  // depends on this count, so a mismatch stops the test.
  ASSERT_EQ(Children(kSystemInfo).size(), 8u);
  EXPECT_TEXT_EQ(backend.treeViews.Items(ui::main::树型框1)[9].caption, "硬件信息");
  EXPECT_TEXT_EQ(Children(HardwareIndex()), ExpectedHardware());
  EXPECT_EQ(Children(HardwareIndex()).size(), 47u);
  // The 2 top items, 8 children and 47 children make 57.
  EXPECT_EQ(backend.treeViews.TreeItemCount(ui::main::树型框1), 57);
  for (const auto& item : backend.treeViews.Items(ui::main::树型框1)) EXPECT_LE(item.depth, 1);
  // The fill collects lines in these globals, so they must be back at their empty state when it
  // ends.
  EXPECT_TRUE(program.globals.traitLines.Empty());
  EXPECT_EQ(program.globals.traitLineIndex, 0);
}

TEST_F(SystemInfoTreeTest, EachQueryRunsJustBeforeItsItemsAndLetsEventsThroughOnce) {
  Serve(testing_support::FullComputer());
  std::vector<int> countsAtQueries;
  backend.wmi.SetOnQuery([&](const Text&) {
    countsAtQueries.push_back(backend.treeViews.TreeItemCount(ui::main::树型框1));
  });
  korvane::FillSystemInfoTree(program);
  // Each number is the item count just before a query, so a difference between neighbours is what
  // the earlier step added: 2 to 3 is the computer name, 3 to 10 the seven operating system lines.
  // The last query sees 55 and its step adds the final 2, giving 57.
  EXPECT_EQ(countsAtQueries, (std::vector<int>{2, 3, 10, 11, 12, 20, 21, 25, 36, 43, 44, 45, 49, 55}));
  EXPECT_EQ(backend.wmi.Queries(),
            (std::vector<Text>{"Win32_ComputerSystem", "Win32_OperatingSystem", "Win32_baseboard",
                               "Win32_Processor", "Win32_DiskDrive", "Win32_PhysicalMedia",
                               "Win32_SoundDevice", "Win32_VideoController", "Win32_BIOS",
                               "Win32_LogicalMemoryConfiguration",
                               "Win32_NetworkAdapterConfiguration", "Win32_CDROMDrive",
                               "Win32_CacheMemory", "Win32_SystemSlot"}));
  // One run of pending events for each of the 14 queries above.
  EXPECT_EQ(ui.PendingEventRuns(), 14);
}

TEST_F(SystemInfoTreeTest, EmptyRepliesStillAddTheOneItemSteps) {
  backend.wmi.SetConnectionFails(true);
  korvane::FillSystemInfoTree(program);
  EXPECT_TEXT_EQ(Children(kSystemInfo), (std::vector<Text>{"计算机名："}));
  // The other top item has a single child here, so this one is at index 2. Steps that add one item
  // per line add none for an empty reply, while the two steps with a fixed single item still add
  // theirs, one of them with an empty text.
  EXPECT_TEXT_EQ(Children(2), (std::vector<Text>{"", "MAC："}));
  // 2 top items, 1 child under the first and 2 under the second.
  EXPECT_EQ(backend.treeViews.TreeItemCount(ui::main::树型框1), 5);
}

// A program of its own on the headless backend, for a table of whole fills.
struct FreshProgram {
  FreshProgram() {
    korvane::InitGlobals(program.globals);
    backend.windows.AttachProgram(program);
    backend.windows.LoadWindow(ui::main::MainWindowLayout());
  }
  std::vector<Text> Children(int index) { return backend.treeViews.Children(ui::main::树型框1, index); }

  // Declared before the program, which is built from it; members are constructed in this order and
  // destroyed in reverse, so the backend also outlives the program.
  rt::headless::HeadlessBackend backend;
  korvane::Program program{backend.Get()};
};

TEST(SystemInfoTree, ARepliesLineCountChangesOnlyItsOwnStep) {
  struct Case {
    Text className;
    Text property, value;  // this property of the first instance is set; none: no instance
    // A full computer gives 8 and 47. Without CD drives 4 lines are missing, 47 - 4 = 43. A
    // caption with two line breaks gives two more items, 8 + 2 = 10, and one break in the video
    // description gives 47 + 1 = 48. Without a computer system the count stays 8, because the name
    // item is added even when empty.
    int systemInfoChildren, hardwareChildren;
  } cases[] = {
      {"Win32_CDROMDrive", "", "", 8, 43},
      {"Win32_SystemSlot", "", "", 8, 45},
      {"Win32_OperatingSystem", "", "", 1, 47},
      {"Win32_ComputerSystem", "", "", 8, 47},
      {"Win32_OperatingSystem", "Caption", "Windows\r\n7\r\n", 10, 47},
      {"Win32_VideoController", "Description", "a\r\nb", 8, 48},
      {"Win32_PhysicalMedia", "SerialNumber", "a\r\nb", 8, 47},  // one item, not split
  };
  for (const Case& c : cases) {
    FreshProgram fresh;
    for (FixtureClass& fc : testing_support::FullComputer()) {
      // An empty property name marks the cases that test a class without instances; the others
      // keep the instances and replace one value in the first.
      if (fc.className == c.className && c.property.empty()) fc.instances.clear();
      if (fc.className == c.className && !c.property.empty()) {
        for (rt::WmiProperty& p : fc.instances.at(0)) {
          if (p.first == c.property) p.second = rt::WmiValue::OfText(c.value);
        }
      }
      fresh.backend.wmi.SetClass(fc.className, fc.instances);
    }
    korvane::FillSystemInfoTree(fresh.program);
    const std::size_t system = fresh.Children(kSystemInfo).size();
    EXPECT_EQ(system, static_cast<std::size_t>(c.systemInfoChildren)) << c.className;
    EXPECT_EQ(fresh.Children(1 + static_cast<int>(system)).size(),
              static_cast<std::size_t>(c.hardwareChildren))
        << c.className;
    // The second top item has to follow directly after the first one's children, wherever the
    // changed reply has moved it.
    EXPECT_TEXT_EQ(fresh.backend.treeViews.Items(ui::main::树型框1)[1 + system].caption, "硬件信息");
  }
}

}  // namespace
