// The tool launchers: every button and menu item that starts a tool, in the form it starts it.
#include <fstream>
#include <sstream>

#include "test_support.h"
#include "tools/launchers.h"

namespace {

using namespace testing_support;
using namespace ui::main;

struct Expected {
  std::string item;  // the control's or menu item's name, UTF-8
  std::string form;  // shell, A, B or C
  std::string what;  // GBK: the name or the command line
};

// Reads the table row by row, skipping empty lines and those beginning with '#'. The first two
// fields end at a tab and the third takes the rest of the line, so a command line may itself
// contain tabs. A file that cannot be opened gives an empty list, which the row count in the first
// test catches.
std::vector<Expected> ExpectedLaunchers() {
  std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/tests/data/launchers.tsv");
  std::vector<Expected> rows;
  for (std::string row; std::getline(in, row);) {
    if (row.empty() || row[0] == '#') continue;
    std::istringstream fields(row);
    Expected e;
    std::getline(fields, e.item, '\t');
    std::getline(fields, e.form, '\t');
    std::getline(fields, e.what);
    e.what = Gbk(e.what);
    rows.push_back(e);
  }
  return rows;
}

// The components of MainWindow by name: controls by their names, menu items as 菜单项_ and their
// caption, the forum items as 菜单项_论坛 and their place in the menu 友情论坛.
rt::ComponentRef ItemNamed(const std::string& utf8Name) {
  // The table is UTF-8 while the layout's names are GBK, so the name is converted once and the
  // prefixes below are cut off by their GBK byte lengths.
  const std::string name = Gbk(utf8Name);
  for (const auto& control : MainWindowLayout().controls) {
    if (control.name == name) return {kMainWindowId, control.id, control.kind};
  }
  const std::string menuPrefix = "菜单项_", forumPrefix = "菜单项_论坛";
  if (name.rfind(menuPrefix, 0) == 0) {
    for (const auto& menu : MainWindowLayout().menus) {
      for (std::size_t i = 0; i < menu.items.size(); ++i) {
        // An item matches by its caption or, for a forum, by its place: "菜单项_论坛2" leaves "2",
        // which equals i + 1 at index 1. The place is used so that the lookup does not depend on
        // the forum captions.
        const bool named = menu.items[i].caption == name.substr(menuPrefix.size());
        const bool forum = name.rfind(forumPrefix, 0) == 0 && menu.caption == std::string("友情论坛") &&
                           name.substr(forumPrefix.size()) == std::to_string(i + 1);
        if (named || forum) return {kMainWindowId, menu.items[i].id, rt::ComponentKind::MenuItem};
      }
    }
  }
  // ADD_FAILURE records the failure without leaving the function, so an empty reference still has
  // to be returned.
  ADD_FAILURE() << "no item " << utf8Name;
  return {};
}

// Starts from a state in which every launcher can succeed: commands report success, both
// registration files exist and four forum addresses are set. The base class has already loaded
// MainWindow by then. Tests that need a failure change one of these before they click.
class LauncherTest : public ProgramTest {
 protected:
  LauncherTest() {
    processes.SetCommandScript([](rt::headless::HeadlessFiles&, const rt::Text&) { return true; });
    files.WriteFile("添加管理员取得所有权.reg", "REGEDIT4\r\n");
    files.WriteFile("删除添加管理员取得所有权.reg", "REGEDIT4\r\n");
    SetForumAddresses({"http://forum1.example/bbs", "http://forum2.example/bbs",
                       "http://forum3.example/bbs", "http://forum4.example/bbs"});
  }

  // Writes korvane.ini with the addresses numbered from one, so a list of one address writes url1
  // and no other key.
  void SetForumAddresses(const std::vector<std::string>& addresses) {
    std::string ini = "[forums]\r\n";
    for (std::size_t i = 0; i < addresses.size(); ++i) {
      ini += "url" + std::to_string(i + 1) + "=" + addresses[i] + "\r\n";
    }
    files.WriteFile(files.GetProgramFolder() + "\\korvane.ini", ini);
  }
};

TEST_F(LauncherTest, EveryItemStartsExactlyWhatItNamesInItsFormAndNothingElse) {
  const auto rows = ExpectedLaunchers();
  // Without this check a missing or empty table would let the loop below run zero times and pass.
  // The next check ties the program's own launcher table to the same number, so a launcher added
  // on one side alone is noticed.
  ASSERT_EQ(rows.size(), 67u);
  ASSERT_EQ(std::size(korvane::kLaunchers), 67u);
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.item + " " + row.form + " " + Utf8(row.what));
    // The records grow over the whole loop, so the counts before the click are what shows which
    // entries this click added.
    const auto commandsBefore = processes.Commands().size();
    const auto opensBefore = processes.ShellOpens().size();
    const auto messagesBefore = ui.Messages().size();

    ui.Click(ItemNamed(row.item));

    const auto commands = processes.Commands();
    const auto opens = processes.ShellOpens();
    if (row.form == "shell") {
      ASSERT_EQ(commands.size(), commandsBefore);
      // ASSERT rather than EXPECT, because back() below must not be called on an empty list.
      ASSERT_EQ(opens.size(), opensBefore + 1);
      EXPECT_EQ(opens.back().operation, 4);
      EXPECT_TEXT_EQ(opens.back().file, row.what);
      EXPECT_TEXT_EQ(opens.back().parameters, "");
      EXPECT_TEXT_EQ(opens.back().folder, "");
    } else {
      ASSERT_EQ(opens.size(), opensBefore);
      ASSERT_EQ(commands.size(), commandsBefore + 1);
      EXPECT_TEXT_EQ(commands.back().commandLine, row.what);
      // The two checks together tell the forms apart: A is shown and not waited for, B is hidden
      // and waited for, C is hidden and not waited for.
      EXPECT_EQ(commands.back().wait, row.form == "B");
      EXPECT_EQ(commands.back().showMode, row.form == "A" ? rt::kShowNormal : rt::kShowHidden);
    }
    // Only the two registration buttons say anything.
    const bool registration = Gbk(row.item) == "按钮68" || Gbk(row.item) == "按钮69";
    EXPECT_EQ(ui.Messages().size(), messagesBefore + (registration ? 1 : 0));
  }
}

TEST_F(LauncherTest, TheRegistrationButtonsSaySoOnlyWithTheFileThereAndRegeditStarted) {
  struct Case {
    rt::ComponentRef button;
    const char* file;
    bool filePresent;
    bool regeditStarts;
    const char* message;
    int flags;
    const char* contents = "REGEDIT4\r\n";
  };
  const Case cases[] = {
      {按钮68, "添加管理员取得所有权.reg", true, true, "右键添加管理员取得所有权成功", 0},
      {按钮69, "删除添加管理员取得所有权.reg", true, true, "删除右键添加管理员取得所有权成功", 0},
      // An empty file is there all the same: what it holds is the registry editor's matter.
      {按钮68, "添加管理员取得所有权.reg", true, true, "右键添加管理员取得所有权成功", 0, ""},
      {按钮69, "删除添加管理员取得所有权.reg", true, true, "删除右键添加管理员取得所有权成功", 0, ""},
      {按钮68, "添加管理员取得所有权.reg", false, true, "注册表文件未找到或无法运行", 0x30},
      {按钮69, "删除添加管理员取得所有权.reg", false, true, "注册表文件未找到或无法运行", 0x30},
      {按钮68, "添加管理员取得所有权.reg", true, false, "注册表文件未找到或无法运行", 0x30},
      {按钮69, "删除添加管理员取得所有权.reg", true, false, "注册表文件未找到或无法运行", 0x30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.file) + (c.filePresent ? " present" : " missing") +
                 (c.filePresent && *c.contents == '\0' ? " and empty" : "") +
                 (c.regeditStarts ? ", regedit starts" : ", no regedit"));
    if (c.filePresent) {
      files.WriteFile(c.file, c.contents);
    } else {
      files.RemoveFile(c.file);
    }
    processes.SetCommandScript(
        [&](rt::headless::HeadlessFiles&, const rt::Text&) { return c.regeditStarts; });
    const auto commandsBefore = processes.Commands().size();

    ui.Click(c.button);

    const auto commands = processes.Commands();
    const auto messages = ui.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_TEXT_EQ(messages.back().text, c.message);
    EXPECT_EQ(messages.back().flags, c.flags);
    EXPECT_TEXT_EQ(messages.back().title, "");
    // Without its file, the registry editor is not started at all.
    ASSERT_EQ(commands.size(), commandsBefore + (c.filePresent ? 1 : 0));
    if (c.filePresent) {
      EXPECT_TEXT_EQ(commands.back().commandLine, "regedit /s " + std::string(c.file));
    }
  }
}

TEST_F(LauncherTest, AForumItemStartsTheBrowserOnlyOnAWebAddressSetForIt) {
  struct Case {
    const char* address;  // url1 in korvane.ini; nullptr: no such key
    const char* started;  // the command line, nullptr: nothing
  };
  const Case cases[] = {
      {"http://bbs.example.cn/forum.php", "explorer http://bbs.example.cn/forum.php"},
      {"https://bbs.example.cn/", "explorer https://bbs.example.cn/"},
      {"  http://bbs.example.cn/  ", "explorer http://bbs.example.cn/"},
      {"", nullptr},
      {nullptr, nullptr},
      {"bbs.example.cn", nullptr},
      {"http://bbs.example.cn/ /select,C:\\Windows", nullptr},
      {"http://bbs.example.cn/\" & calc", nullptr},
      {"http://bbs.example.cn/,/root,C:\\Windows", nullptr},
      {"http://bbs.example.cn/a,b", nullptr},
      {"file:///C:/Windows/system32/cmd.exe", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address ? c.address : "(no url1)");
    if (c.address) {
      SetForumAddresses({c.address});
    } else {
      files.WriteFile(files.GetProgramFolder() + "\\korvane.ini", "[forums]\r\nurl2=http://x.example/\r\n");
    }
    const auto before = processes.Commands().size();
    ui.Click(菜单项_论坛1);
    const auto commands = processes.Commands();
    if (c.started) {
      ASSERT_EQ(commands.size(), before + 1);
      EXPECT_TEXT_EQ(commands.back().commandLine, c.started);
      EXPECT_FALSE(commands.back().wait);
      EXPECT_EQ(commands.back().showMode, rt::kShowNormal);
    } else {
      EXPECT_EQ(commands.size(), before);
    }
    EXPECT_TRUE(ui.Messages().empty());
  }
  // Without korvane.ini nothing starts either.
  files.RemoveFile(files.GetProgramFolder() + "\\korvane.ini");
  const auto before = processes.Commands().size();
  ui.Click(菜单项_论坛4);
  EXPECT_EQ(processes.Commands().size(), before);
}

// The file changes between two clicks on the same item. Had the address been kept from start-up or
// from the first click, the second command would still name forum2.
TEST_F(LauncherTest, TheAddressIsReadWhenTheItemIsChosen) {
  ui.Click(菜单项_论坛2);
  SetForumAddresses({"http://a.example/", "http://changed.example/"});
  ui.Click(菜单项_论坛2);
  const auto commands = processes.Commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_TEXT_EQ(commands[0].commandLine, "explorer http://forum2.example/bbs");
  EXPECT_TEXT_EQ(commands[1].commandLine, "explorer http://changed.example/");
}

}  // namespace
