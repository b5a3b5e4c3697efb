#include <string>
#include <vector>

#include "optimize/startup_items.h"
#include "test_support.h"

namespace {

using namespace testing_support;
using namespace ui::main;
using korvane::kCurrentUserRunKey;
using korvane::kLocalMachineRunKey;
using korvane::StartupItem;

// "name => path", one per item: readable in a failure, and compared in order.
std::vector<std::string> Shown(const korvane::Array<StartupItem>& items) {
  std::vector<std::string> shown;
  for (const StartupItem& item : items) shown.push_back(item.name + " => " + item.path);
  return shown;
}

class StartupItems : public ProgramTest {
 protected:
  // No handler ran into a run-time error (which the runtime would report and go on).
  void TearDown() override { EXPECT_EQ(ui.RuntimeErrors(), std::vector<int>{}); }
  std::vector<std::string> Rows() {
    std::vector<std::string> shown;
    for (const auto& row : ui.State(超级列表框1).rows) {
      // Checked before the joins below, since a row with a third column would otherwise pass
      // unnoticed.
      EXPECT_EQ(row.size(), 2u);
      shown.push_back(row.at(0) + " => " + row.at(1));
    }
    return shown;
  }
  // Reads the program's own array, whereas Rows reads the control. A refresh has to leave both
  // with the same entries in the same order, because a selected row is turned into an entry.
  std::vector<std::string> Listed() { return Shown(program.globals.startupItems); }
  std::string Current() {
    // This array counts from 1 and holds a single element. Before the first selection its texts
    // are empty, so Current gives " => ".
    const StartupItem& item = program.globals.currentStartupItem[1];
    return item.name + " => " + item.path;
  }
  void CurrentUser(const std::string& name, const std::string& command) {
    registry.SetString(rt::kCurrentUser, kCurrentUserRunKey, name, command);
  }
  void LocalMachine(const std::string& name, const std::string& command) {
    registry.SetString(rt::kLocalMachine, kLocalMachineRunKey, name, command);
  }
  // Meant for the two roots used here: a root other than the current user is looked up under the
  // local machine's key path.
  bool Has(int root, const std::string& name) {
    return registry.Value(root, root == rt::kCurrentUser ? kCurrentUserRunKey : kLocalMachineRunKey,
                          name).has_value();
  }
};

const std::string kLong300(300, 'L');
const std::string kName300 = std::string(299, 'n') + "N";
// 16,383 characters of two bytes each.
const std::string kChinese16383 = [] {
  std::string name;
  for (int i = 0; i < 16383; ++i) name += "启";
  return name;
}();

TEST_F(StartupItems, EnumerationListsEveryValueInOrderWhateverItsSizeOrType) {
  rt::ByteArray binary(300, 'b');  // no zero byte at all
  rt::ByteArray shortBinary = {'x', 'y', 'z'};
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, rt::headless::RegistryValue>> values;  // in creation order
    std::vector<std::string> expected;
  };
  auto sz = [](const std::string& text) {
    rt::ByteArray data(text.begin(), text.end());
    data.push_back(0);
    return rt::headless::RegistryValue{rt::kRegSz, data};
  };
  auto number = [](std::uint32_t n) {
    return rt::headless::RegistryValue{rt::kRegDword, {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                                       static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)}};
  };
  const Case cases[] = {
      {"empty key", {}, {}},
      {"a long value before others, then a long name",
       {{"Zeta", sz("z.exe")}, {"Long", sz(kLong300)}, {"中文名", sz("C:\\程序\\a.exe /s")},
        {kName300, sz("n.exe")}, {"Alpha", sz("a.exe")}},
       {"Zeta => z.exe", "Long => " + kLong300, "中文名 => C:\\程序\\a.exe /s", kName300 + " => n.exe",
        "Alpha => a.exe"}},
      {"a name of exactly 254 and one of 255 characters",
       {{std::string(254, 'a'), sz("1")}, {std::string(255, 'b'), sz("2")}, {"c", sz("3")}},
       {std::string(254, 'a') + " => 1", std::string(255, 'b') + " => 2", "c => 3"}},
      {"names of the registry's longest, 16,383 characters, in ASCII and in Chinese",
       {{std::string(16383, 'a'), sz("1")}, {kChinese16383, sz("2")}, {"c", sz("3")}},
       {std::string(16383, 'a') + " => 1", kChinese16383 + " => 2", "c => 3"}},
      {"number values: their bytes up to the first zero",
       {{"abc", number(0x00636261)}, {"one", number(0x12)}, {"zero", number(0)}, {"after", sz("x")}},
       {"abc => abc", "one => \x12", "zero => ", "after => x"}},
      {"a multi-string shows its first string",
       {{"multi", {rt::kRegMultiSz, {'o', 'n', 'e', 0, 't', 'w', 'o', 0, 0}}}, {"after", sz("x")}},
       {"multi => one", "after => x"}},
      {"binary values without a zero byte end with their data",
       {{"bin300", {rt::kRegBinary, binary}}, {"bin3", {rt::kRegBinary, shortBinary}},
        {"empty", {rt::kRegBinary, {}}}, {"after", sz("x")}},
       {"bin300 => " + std::string(300, 'b'), "bin3 => xyz", "empty => ", "after => x"}},
      {"the unnamed value and an empty command",
       {{"", sz("default.exe")}, {"blank", sz("")}},
       {" => default.exe", "blank => "}},
  };
  const std::string key = "Software\\Test\\Run";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    registry.DeleteKey(rt::kCurrentUser, key);
    registry.CreateKey(rt::kCurrentUser, key);
    for (const auto& [name, value] : c.values) registry.SetValue(rt::kCurrentUser, key, name, value);
    korvane::Array<StartupItem> items{{"old", "old.exe"}};
    EXPECT_EQ(korvane::EnumerateRegistryValues(program, rt::kCurrentUser, key, items),
              static_cast<int>(c.expected.size()));
    EXPECT_TEXT_EQ(Shown(items), c.expected);
    EXPECT_EQ(registry.OpenKeyCount(), 0);
  }
}

TEST_F(StartupItems, EnumerationOfAKeyThatCannotBeOpenedGivesNothing) {
  korvane::Array<StartupItem> items{{"old", "old.exe"}};
  EXPECT_EQ(korvane::EnumerateRegistryValues(program, rt::kLocalMachine, "Software\\Missing", items), 0);
  // The array is emptied even though the key could not be opened, so a caller does not go on
  // showing entries from an earlier read.
  EXPECT_TRUE(items.Empty());
  EXPECT_EQ(registry.OpenKeyCount(), 0);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(StartupItems, EnumerationWithARootOutsideItsCasesIsRuntimeError9AndReadsNothing) {
  LocalMachine("a", "a.exe");
  for (int root : {0, 6, -1}) {
    korvane::Array<StartupItem> items{{"old", "old.exe"}};
    // Caught by hand rather than with EXPECT_THROW, because the error's code matters as well as
    // its type.
    try {
      korvane::EnumerateRegistryValues(program, root, kLocalMachineRunKey, items);
      ADD_FAILURE() << "no run-time error for root " << root;
    } catch (const rt::RuntimeError& error) {
      EXPECT_EQ(error.code, rt::kErrorChoiceOutsideCases);
    }
    // The error must leave no key open, whichever root caused it.
    EXPECT_EQ(registry.OpenKeyCount(), 0);
  }
}

TEST_F(StartupItems, RefreshListsTheCurrentUsersValuesFirstAndShowsThemInTheList) {
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, std::string>> currentUser, localMachine;
    std::vector<std::string> expected;
  } cases[] = {
      {"both keys missing", {}, {}, {}},
      {"only the local machine", {}, {{"B", "b.exe"}, {"A", "a.exe"}}, {"B => b.exe", "A => a.exe"}},
      {"both, one name under both",
       {{"同名", "cu.exe"}, {"QQ", "qq.exe"}},
       {{"LM1", "lm1.exe"}, {"同名", "lm.exe"}, {"LM2", kLong300}},
       {"同名 => cu.exe", "QQ => qq.exe", "LM1 => lm1.exe", "同名 => lm.exe", "LM2 => " + kLong300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    registry.DeleteKey(rt::kCurrentUser, kCurrentUserRunKey);
    registry.DeleteKey(rt::kLocalMachine, kLocalMachineRunKey);
    for (const auto& [name, command] : c.currentUser) CurrentUser(name, command);
    for (const auto& [name, command] : c.localMachine) LocalMachine(name, command);
    korvane::RefreshStartupItems(program);
    EXPECT_TEXT_EQ(Listed(), c.expected);
    EXPECT_TEXT_EQ(Rows(), c.expected);
    EXPECT_EQ(registry.OpenKeyCount(), 0);
  }
  // A refresh replaces what was listed; it clears the list's selection.
  ui.SelectItem(超级列表框1, 1);
  korvane::RefreshStartupItems(program);
  // The registry still holds the values of the last case, so the expected rows of cases[2] apply
  // again. A refresh that appended would show ten rows instead of five.
  EXPECT_TEXT_EQ(Rows(), cases[2].expected);
  EXPECT_EQ(program.listView.ListViewSelectedIndex(超级列表框1), -1);
  // The list's two columns stay.
  EXPECT_TEXT_EQ(ui.State(超级列表框1).items, (std::vector<std::string>{"启动项名称", "软件路径"}));
}

TEST_F(StartupItems, SelectingARowMakesItTheCurrentItemAndNoSelectionKeepsIt) {
  // These values give row 0 CU => cu.exe, row 1 LM => lm.exe and row 2 CU => lm-cu.exe. Rows 0 and
  // 2 share a name, so step 2 of the table passes only if the entry is found by row and not by
  // name.
  CurrentUser("CU", "cu.exe");
  LocalMachine("LM", "lm.exe");
  LocalMachine("CU", "lm-cu.exe");
  korvane::RefreshStartupItems(program);
  EXPECT_EQ(Current(), " => ");  // nothing selected since the start
  struct Step {
    int row;
    std::string current;
  } steps[] = {
      {-1, " => "}, {1, "LM => lm.exe"}, {-1, "LM => lm.exe"}, {0, "CU => cu.exe"}, {2, "CU => lm-cu.exe"},
      {-1, "CU => lm-cu.exe"},
  };
  for (const Step& step : steps) {
    ui.SelectItem(超级列表框1, step.row);
    EXPECT_TEXT_EQ(Current(), step.current) << "after selecting row " << step.row;
  }
  // Selections overwrite the one element; they do not add to the array.
  EXPECT_EQ(program.globals.currentStartupItem.Count(), 1);
}

TEST_F(StartupItems, DeleteAsksFirstAndRemovesTheNameFromBothKeys) {
  struct Case {
    std::string what;
    int row;      // selected before the delete; -1 none since the start
    int answer;   // to "请确认删除?"
    bool deleted; // "Two" gone from both keys
    bool refreshed;
  } cases[] = {
      {"No", 1, 6, false, false},
      {"Yes", 1, rt::kMessageResultYes, true, true},
      {"Yes before any selection", -1, rt::kMessageResultYes, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a backend and program of its own, because the last one needs a program in
    // which no row was ever selected. With a shared program the entry selected earlier would still
    // be current.
    rt::headless::HeadlessBackend fresh;
    korvane::Program p(fresh.Get());
    korvane::InitGlobals(p.globals);
    fresh.windows.AttachProgram(p);
    fresh.windows.LoadWindow(MainWindowLayout());
    fresh.registry.SetString(rt::kCurrentUser, kCurrentUserRunKey, "One", "1.exe");
    fresh.registry.SetString(rt::kCurrentUser, kCurrentUserRunKey, "Two", "cu2.exe");
    fresh.registry.SetString(rt::kLocalMachine, kLocalMachineRunKey, "Two", "lm2.exe");
    korvane::RefreshStartupItems(p);
    // Rows are One, Two (current user) and Two (local machine), so row 1 selects the current
    // user's Two. The delete must still remove the other one, since it goes by name.
    if (c.row >= 0) fresh.windows.SelectItem(超级列表框1, c.row);
    // Changed behind the list's back: a refresh shows it.
    fresh.registry.SetString(rt::kLocalMachine, kLocalMachineRunKey, "New", "new.exe");
    fresh.windows.AnswerNextMessageBox(c.answer);
    fresh.windows.Click(超级按钮_删除);

    auto messages = fresh.windows.Messages();
    // Stops here if the count is wrong, as the lines below read messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TEXT_EQ(messages[0].text, "请确认删除?");
    EXPECT_EQ(messages[0].flags, 0x24);
    EXPECT_TEXT_EQ(messages[0].title, "提示");
    for (int root : {rt::kCurrentUser, rt::kLocalMachine}) {
      // Without a selection the current name is empty, so a Yes removes neither Two, though the
      // list is still refreshed.
      EXPECT_EQ(fresh.registry.Value(root, root == rt::kCurrentUser ? kCurrentUserRunKey : kLocalMachineRunKey, "Two")
                    .has_value(),
                !c.deleted)
          << "root " << root;
    }
    EXPECT_TRUE(fresh.registry.Value(rt::kCurrentUser, kCurrentUserRunKey, "One").has_value());
    // Three rows were listed, and New appears only through a refresh. No: 3 + 0 = 3. Yes: One is
    // left, 1 + 1 = 2. Yes before a selection: 3 + 1 = 4.
    EXPECT_EQ(fresh.windows.State(超级列表框1).rows.size(), (c.deleted ? 1u : 3u) + (c.refreshed ? 1u : 0u));
    EXPECT_EQ(fresh.registry.OpenKeyCount(), 0);
  }
}

TEST_F(StartupItems, DeleteAfterARefreshRemovesTheEntrySelectedLastAgain) {
  CurrentUser("A", "a.exe");
  CurrentUser("B", "b.exe");
  korvane::RefreshStartupItems(program);
  ui.SelectItem(超级列表框1, 1);
  ui.AnswerNextMessageBox(rt::kMessageResultYes);
  ui.Click(超级按钮_删除);
  EXPECT_TEXT_EQ(Rows(), (std::vector<std::string>{"A => a.exe"}));
  EXPECT_EQ(program.listView.ListViewSelectedIndex(超级列表框1), -1);
  // The refresh after the delete clears the list's selection but not the current entry, so B
  // remains the target of the next delete although it is no longer listed.
  EXPECT_TEXT_EQ(Current(), "B => b.exe");

  // Written again meanwhile, under the other key: the same delete takes it away.
  LocalMachine("B", "again.exe");
  ui.AnswerNextMessageBox(rt::kMessageResultYes);
  ui.Click(超级按钮_删除);
  EXPECT_FALSE(Has(rt::kLocalMachine, "B"));
  EXPECT_TEXT_EQ(Rows(), (std::vector<std::string>{"A => a.exe"}));
}

TEST_F(StartupItems, DeleteOfANameWithABackslashRemovesThatValueAndNoOther) {
  // The value "Tools\App" of the Run key, beside the value "App" of the Run key's subkey "Tools".
  CurrentUser("Tools\\App", "tools-app.exe");
  LocalMachine("Tools\\App", "lm-tools-app.exe");
  // These two values are what a delete would hit if it took Tools\App as a path: subkey Tools,
  // value App. They must outlive the delete below.
  registry.SetString(rt::kCurrentUser, std::string(kCurrentUserRunKey) + "\\Tools", "App", "sub.exe");
  registry.SetString(rt::kLocalMachine, std::string(kLocalMachineRunKey) + "\\Tools", "App", "lm-sub.exe");
  korvane::RefreshStartupItems(program);
  // Both entries have to be listed before one is deleted; otherwise the empty list at the end
  // would prove nothing.
  ASSERT_TEXT_EQ(Rows(), (std::vector<std::string>{"Tools\\App => tools-app.exe", "Tools\\App => lm-tools-app.exe"}));
  ui.SelectItem(超级列表框1, 0);
  ui.AnswerNextMessageBox(rt::kMessageResultYes);
  ui.Click(超级按钮_删除);
  EXPECT_FALSE(Has(rt::kCurrentUser, "Tools\\App"));
  EXPECT_FALSE(Has(rt::kLocalMachine, "Tools\\App"));
  EXPECT_TRUE(registry.Value(rt::kCurrentUser, std::string(kCurrentUserRunKey) + "\\Tools", "App").has_value());
  EXPECT_TRUE(registry.Value(rt::kLocalMachine, std::string(kLocalMachineRunKey) + "\\Tools", "App").has_value());
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
