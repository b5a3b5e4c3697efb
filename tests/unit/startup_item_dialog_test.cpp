/*
 * Drives the dialog that adds and modifies start-up entries on a headless window system and
 * registry, then checks what it shows, what it writes and what the main window lists afterwards.
 * The fixture's Open clicks a main-window button and runs a callback while the dialog is modal, so
 * checks in the callback see the open window and checks after Open see the closed one. Select
 * refreshes the list before it picks a row, because picking a row sets the current entry from
 * which the modify button fills the boxes. Saves go to the local machine's key, whichever key the
 * entry came from.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "optimize/startup_item_dialog.h"
#include "optimize/startup_items.h"
#include "test_support.h"
#include "ui/startup_item_dialog.h"

namespace {

using namespace testing_support;
using korvane::kCurrentUserRunKey;
using korvane::kLocalMachineRunKey;
namespace dialog = ui::startup_dialog;
namespace main_window = ui::main;

class StartupItemDialog : public ProgramTest {
 protected:
  // No handler ran into a run-time error (which the runtime would report and go on).
  void TearDown() override { EXPECT_EQ(ui.RuntimeErrors(), std::vector<int>{}); }
  // Opens the dialog with one of MainWindow's buttons; `inside` runs while it is open.
  void Open(rt::ComponentRef button, std::function<void()> inside) {
    // Set inside the callback, so a click that opens no dialog fails the test instead of silently
    // skipping the checks in `inside`.
    bool ran = false;
    // The callback has to be registered before the click. The click returns only when the opening
    // handler has returned, which is after the window is gone, so code placed behind it could not
    // act on the open dialog.
    ui.WhileModal([&] {
      ran = true;
      EXPECT_TRUE(ui.BlockedByModal(main_window::kMainWindowId));
      inside();
    });
    ui.Click(button);
    EXPECT_TRUE(ran) << "the dialog did not open modally";
    // The opening handler returns once the window is gone.
    EXPECT_EQ(ui.Window(dialog::kStartupItemDialogId), nullptr);
    EXPECT_FALSE(ui.BlockedByModal(main_window::kMainWindowId));
  }
  std::vector<std::string> Boxes() {
    return {ui.EditText(dialog::编辑框_文件名), ui.EditText(dialog::编辑框_文件路径)};
  }
  // Tells a missing value (nullopt) from a value holding an empty command (""), a difference the
  // save cases depend on. The type check sits here so that each successful read also proves the
  // value is a plain string.
  std::optional<std::string> LocalMachine(const std::string& name) {
    auto value = registry.Value(rt::kLocalMachine, kLocalMachineRunKey, name);
    if (!value) return std::nullopt;
    EXPECT_EQ(value->type, rt::kRegSz) << Utf8(name);
    return rt::ToText(value->data);
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> shown;
    for (const auto& row : ui.State(main_window::超级列表框1).rows) shown.push_back(row.at(0) + " => " + row.at(1));
    return shown;
  }
  // The list reads the registry only on a refresh, so values set up by a test must be fetched
  // before a row can be picked. Rows count from 0, with the current user's entries ahead of the
  // local machine's.
  void Select(int row) {
    korvane::RefreshStartupItems(program);
    ui.SelectItem(main_window::超级列表框1, row);
  }
};

TEST_F(StartupItemDialog, TheWindowAsLaidOut) {
  const rt::WindowLayout& w = dialog::StartupItemDialogLayout();
  EXPECT_TEXT_EQ(w.caption, "添加/修改");
  EXPECT_EQ(w.width, 322);
  EXPECT_EQ(w.height, 137);
  struct Expected {
    rt::ComponentRef ref;
    rt::ComponentKind kind;
    int left, top, width, height;
    std::string caption;
    rt::Handler handler;
  } expected[] = {
      {dialog::标签1, rt::ComponentKind::Label, 16, 8, 56, 24, "文件名", nullptr},
      {dialog::编辑框_文件名, rt::ComponentKind::EditBox, 80, 8, 168, 24, "", nullptr},
      {dialog::按钮_打开, rt::ComponentKind::Button, 256, 8, 48, 24, "浏览", korvane::BrowseStartupItemPath},
      {dialog::标签2, rt::ComponentKind::Label, 16, 40, 56, 24, "文件路径", nullptr},
      {dialog::编辑框_文件路径, rt::ComponentKind::EditBox, 80, 40, 224, 24, "", nullptr},
      {dialog::超级按钮_确定, rt::ComponentKind::StyledButton, 88, 72, 69, 32, "确定", korvane::SaveStartupItem},
      {dialog::超级按钮_取消, rt::ComponentKind::StyledButton, 176, 72, 69, 32, "取消", korvane::CancelStartupItemDialog},
      {dialog::通用对话框1, rt::ComponentKind::FileDialog, 0, 0, 0, 0, "", nullptr},
  };
  // The loop below indexes both tables with the same i, so a difference in length has to stop the
  // test here. It also means the expected rows must stay in the layout's own control order.
  ASSERT_EQ(w.controls.size(), std::size(expected));
  for (std::size_t i = 0; i < w.controls.size(); ++i) {
    const rt::ControlLayout& c = w.controls[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(Utf8(c.name));
    EXPECT_EQ(c.id, e.ref.control);
    EXPECT_EQ(c.kind, e.kind);
    // The layout entry and the constant that the handlers use to address the control are separate
    // data. Checking id, kind and window on both sides keeps a handler from reaching a different
    // control than the one laid out.
    EXPECT_EQ(e.ref.kind, e.kind);
    EXPECT_EQ(e.ref.window, w.id);
    EXPECT_EQ((std::vector<int>{c.left, c.top, c.width, c.height}), (std::vector<int>{e.left, e.top, e.width, e.height}));
    EXPECT_TEXT_EQ(c.caption, e.caption);
    EXPECT_EQ(c.handler, e.handler);
    EXPECT_EQ(c.parent.control, 0u);
  }
  // Subscripts 5 and 6 are 确定 and 取消 in the table above; a control inserted before them shifts
  // both.
  EXPECT_EQ(w.controls[5].iconId, dialog::kIconOk);
  EXPECT_EQ(w.controls[6].iconId, dialog::kIconCancel);
  EXPECT_EQ(w.onCreated, korvane::OnStartupDialogCreated);
  EXPECT_NE(w.id, main_window::kMainWindowId);
}

TEST_F(StartupItemDialog, OpensEmptyToAddAndWithTheCurrentItemToModify) {
  registry.SetString(rt::kCurrentUser, kCurrentUserRunKey, "腾讯QQ", "C:\\QQ\\qq.exe /min");
  struct Case {
    std::string what;
    int select;  // the row selected before, -1 none since the start
    rt::ComponentRef button;
    std::vector<std::string> boxes;
    int mode;
  } cases[] = {
      {"modify before any selection", -1, main_window::超级按钮_修改, {"", ""}, 1},
      {"add with nothing selected", -1, main_window::超级按钮_添加, {"", ""}, 0},
      {"add while an entry is selected", 0, main_window::超级按钮_添加, {"", ""}, 0},
      {"modify the selected entry", 0, main_window::超级按钮_修改, {"腾讯QQ", "C:\\QQ\\qq.exe /min"}, 1},
  };
  // The cases share one program, so their order matters. The two with -1 must come before the
  // first Select, because an entry once selected stays the current one and would then fill the
  // boxes in the first case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.select >= 0) Select(c.select);
    Open(c.button, [&] { EXPECT_TEXT_EQ(Boxes(), c.boxes); });
    EXPECT_EQ(program.globals.startupDialogMode, c.mode);  // kept after the window closed
  }
  EXPECT_EQ(ui.Openings(dialog::kStartupItemDialogId), 4);
}

TEST_F(StartupItemDialog, MainWindowTakesNoInputWhileTheDialogIsOpen) {
  Open(main_window::超级按钮_添加, [&] {
    // Input to the blocked window throws in the headless window system, so the handlers behind
    // these buttons must not run at all.
    EXPECT_THROW(ui.Click(main_window::超级按钮_删除), std::logic_error);
    EXPECT_THROW(ui.Click(main_window::超级按钮_添加), std::logic_error);
    EXPECT_THROW(ui.SelectItem(main_window::超级列表框1, 0), std::logic_error);
  });
  // Two traces a handler would have left: the delete button asks with a message box first, and a
  // second add would raise the count of openings to 2.
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(ui.Openings(dialog::kStartupItemDialogId), 1);
}

TEST_F(StartupItemDialog, SaveWritesAStringValueUnderTheLocalMachineAndRefreshes) {
  struct Case {
    std::string what;
    rt::ComponentRef button;
    std::string name, command;  // typed into the boxes (modify: replacing what they show)
    std::vector<std::string> rows;  // afterwards
  } cases[] = {
      {"add", main_window::超级按钮_添加, "新项", "\"C:\\Program Files\\新\\a.exe\" /s",
       {"CU项 => cu.exe", "Same => old.exe", "新项 => \"C:\\Program Files\\新\\a.exe\" /s"}},
      {"modify with the same name overwrites", main_window::超级按钮_修改, "Same", "new.exe",
       {"CU项 => cu.exe", "Same => new.exe"}},
      {"modify with a changed name keeps the old value", main_window::超级按钮_修改, "Renamed", "old.exe",
       {"CU项 => cu.exe", "Same => old.exe", "Renamed => old.exe"}},
      {"an empty name writes the unnamed value", main_window::超级按钮_添加, "", "default.exe",
       {"CU项 => cu.exe", "Same => old.exe", " => default.exe"}},
      {"an empty command is written as it is", main_window::超级按钮_添加, "空", "",
       {"CU项 => cu.exe", "Same => old.exe", "空 => "}},
      {"a backslash in the name stays in the value's name", main_window::超级按钮_添加, "Tools\\App", "t.exe",
       {"CU项 => cu.exe", "Same => old.exe", "Tools\\App => t.exe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both keys are rebuilt for each case, so that row 0 is CU项 and row 1 is Same. Values are
    // listed in creation order, which is why a newly saved name is expected last, while saving
    // under Same changes its row in place.
    registry.DeleteKey(rt::kLocalMachine, kLocalMachineRunKey);
    registry.DeleteKey(rt::kCurrentUser, kCurrentUserRunKey);
    registry.SetString(rt::kCurrentUser, kCurrentUserRunKey, "CU项", "cu.exe");
    registry.SetString(rt::kLocalMachine, kLocalMachineRunKey, "Same", "old.exe");
    Select(1);  // Same => old.exe
    Open(c.button, [&] {
      ui.Type(dialog::编辑框_文件名, c.name);
      ui.Type(dialog::编辑框_文件路径, c.command);
      ui.Click(dialog::超级按钮_确定);
      // The window closes at once; nothing after the click runs in it.
      EXPECT_EQ(ui.Window(dialog::kStartupItemDialogId), nullptr);
    });
    // The left side is an optional, so with an empty command this still fails if the value was not
    // written: nullopt differs from "".
    EXPECT_EQ(LocalMachine(c.name), c.command);
    // For the name Tools\App this proves that the backslash was not taken as a path, which would
    // have put a value App into a subkey Tools.
    EXPECT_FALSE(registry.Value(rt::kLocalMachine, kLocalMachineRunKey + std::string("\\Tools"), "App"));
    // "cu.exe" has 6 characters and a closing zero, 7 bytes in all: saving left the current user's
    // value at its old length.
    EXPECT_EQ(registry.Value(rt::kCurrentUser, kCurrentUserRunKey, "CU项")->data.size(), 7u);
    EXPECT_TEXT_EQ(Rows(), c.rows);
    EXPECT_EQ(registry.OpenKeyCount(), 0);
  }
}

TEST_F(StartupItemDialog, ModifyingAnEntryOfTheCurrentUserWritesItUnderTheLocalMachineToo) {
  registry.SetString(rt::kCurrentUser, kCurrentUserRunKey, "QQ", "qq.exe");
  Select(0);
  // Nothing is typed, so the save writes exactly what the modify button put into the boxes.
  Open(main_window::超级按钮_修改, [&] { ui.Click(dialog::超级按钮_确定); });
  EXPECT_EQ(LocalMachine("QQ"), "qq.exe");
  // The first row is the current user's value and the second the copy just saved under the local
  // machine. Equal names are not merged.
  EXPECT_TEXT_EQ(Rows(), (std::vector<std::string>{"QQ => qq.exe", "QQ => qq.exe"}));

  // Deleted from both keys: 修改 still shows it, and saving writes it back.
  ui.AnswerNextMessageBox(rt::kMessageResultYes);
  ui.Click(main_window::超级按钮_删除);
  // The list is empty now, yet the current entry is still QQ, because neither the delete nor its
  // refresh resets it. The next opening relies on that.
  ASSERT_TRUE(Rows().empty());
  Open(main_window::超级按钮_修改, [&] {
    EXPECT_TEXT_EQ(Boxes(), (std::vector<std::string>{"QQ", "qq.exe"}));
    ui.Click(dialog::超级按钮_确定);
  });
  EXPECT_EQ(LocalMachine("QQ"), "qq.exe");
  // The save writes to the local machine's key alone, so the deleted value of the current user
  // does not come back.
  EXPECT_FALSE(registry.Value(rt::kCurrentUser, kCurrentUserRunKey, "QQ"));
  EXPECT_TEXT_EQ(Rows(), (std::vector<std::string>{"QQ => qq.exe"}));
}

TEST_F(StartupItemDialog, CancelAndTheFrameCloseWithoutWriting) {
  registry.SetString(rt::kLocalMachine, kLocalMachineRunKey, "A", "a.exe");
  korvane::RefreshStartupItems(program);
  for (bool byFrame : {false, true}) {
    SCOPED_TRACE(byFrame ? "frame" : "取消");
    Open(main_window::超级按钮_添加, [&] {
      // Both boxes are filled first, so that a close which did save would leave a value B behind
      // for the checks below.
      ui.Type(dialog::编辑框_文件名, "B");
      ui.Type(dialog::编辑框_文件路径, "b.exe");
      if (byFrame) {
        ui.CloseWindow(dialog::kStartupItemDialogId);
      } else {
        ui.Click(dialog::超级按钮_取消);
      }
    });
    EXPECT_FALSE(LocalMachine("B"));
    EXPECT_TEXT_EQ(Rows(), (std::vector<std::string>{"A => a.exe"}));
  }
}

TEST_F(StartupItemDialog, BrowseReplacesTheCommandWithTheChosenFileOnly) {
  Open(main_window::超级按钮_添加, [&] {
    ui.Type(dialog::编辑框_文件名, "名字");
    ui.Type(dialog::编辑框_文件路径, "typed.exe -x");
    // An answer of nullopt is a file dialog closed without a choice, which must keep the present
    // text. The steps build on each other: the third expects the path chosen in the second, not
    // the typed text.
    struct Step {
      std::optional<std::string> answer;
      std::string path;
    } steps[] = {
        {std::nullopt, "typed.exe -x"},
        {"C:\\测试 程序\\自启动.exe", "C:\\测试 程序\\自启动.exe"},
        {std::nullopt, "C:\\测试 程序\\自启动.exe"},
        {"D:\\b.bat", "D:\\b.bat"},
    };
    for (const Step& s : steps) {
      fileDialogs.AnswerNextOpenDialog(s.answer);
      ui.Click(dialog::按钮_打开);
      EXPECT_TEXT_EQ(Boxes(), (std::vector<std::string>{"名字", s.path}));
    }
    // One file dialog per step, counting the two that ended without a choice.
    EXPECT_EQ(fileDialogs.OpenDialogsShown(), 4);
    ui.Click(dialog::超级按钮_确定);
  });
  EXPECT_EQ(LocalMachine("名字"), "D:\\b.bat");
}

TEST_F(StartupItemDialog, ARefusedWriteShowsNothingAndTheListWithoutTheEntry) {
  // The key is created first, so that the failure comes from the refused write and not from a
  // missing key.
  registry.CreateKey(rt::kLocalMachine, kLocalMachineRunKey);
  registry.DenyWrites(rt::kLocalMachine, kLocalMachineRunKey);
  Open(main_window::超级按钮_添加, [&] {
    ui.Type(dialog::编辑框_文件名, "X");
    ui.Type(dialog::编辑框_文件路径, "x.exe");
    ui.Click(dialog::超级按钮_确定);
  });
  EXPECT_FALSE(LocalMachine("X"));
  EXPECT_TRUE(Rows().empty());
  // A refused write raises no message. The dialog closes as usual, which Open checks, and the sign
  // of the failure is that the refreshed list lacks the entry.
  EXPECT_TRUE(ui.Messages().empty());
}

}  // namespace
