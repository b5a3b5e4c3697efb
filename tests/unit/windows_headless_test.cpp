// The headless windows: second windows (modal and not, each opening a new instance) and the
// events that carry arguments, as the program's handlers see them.
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using rt::ComponentKind;
using rt::ComponentRef;

// The layout's handlers are plain functions without captured state, so they report through this
// shared log. It outlives a single test, which is why the fixture clears it.
std::vector<std::string> eventLog;
void Record(const std::string& line) { eventLog.push_back(line); }

constexpr std::uint32_t kDialogId = 77;
// Id 0 stands for the window itself; the controls below use the ids given to them in kControls.
constexpr ComponentRef kDialog{kDialogId, 0, ComponentKind::Window};
constexpr ComponentRef kDialogEdit{kDialogId, 1, ComponentKind::EditBox};
constexpr ComponentRef kDialogLabel{kDialogId, 2, ComponentKind::TransparentLabel};

void OnKey(korvane::Program&, int key, int shift) {
  Record("key " + std::to_string(key) + " " + std::to_string(shift));
}
void OnLabelMouse(korvane::Program&, int x, int y, int keys) {
  Record("label " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(keys));
}
void OnWindowMouse(korvane::Program&, int x, int y, int keys) {
  Record("window " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(keys));
}
// Writes a known text into the edit box, which lets a test tell a new instance from one still
// holding typed text.
void OnCreated(korvane::Program& p) {
  Record("created");
  p.ui.SetEditText(kDialogEdit, "fresh");
}
void OnClosing(korvane::Program&) { Record("closing"); }

const rt::ControlLayout kControls[] = {
    {.kind = ComponentKind::EditBox, .name = "编辑框1", .id = 1, .parent = {}, .left = 0,
     .top = 0, .width = 10, .height = 10, .onKeyDown = OnKey},
    {.kind = ComponentKind::TransparentLabel, .name = "透明标签1", .id = 2, .parent = {},
     .left = 0, .top = 20, .width = 10, .height = 10, .onMouseLeftDown = OnLabelMouse},
};
// onClosing runs when the user closes the window by its frame, but not when the program destroys
// it, as the modal test's two event lists show.
const rt::WindowLayout kDialogLayout{
    .name = "对话框", .id = kDialogId, .caption = "对话框", .left = 0, .top = 0, .width = 100,
    .height = 100, .controls = kControls, .onCreated = OnCreated, .onClosing = OnClosing,
    .onMouseLeftDown = OnWindowMouse};

class SecondWindowTest : public testing_support::ProgramTest {
 protected:
  SecondWindowTest() { eventLog.clear(); }
};

TEST_F(SecondWindowTest, AModalWindowHoldsTheCallerAndDisablesTheOtherWindowsUntilItIsGone) {
  struct Case {
    const char* name;
    bool destroyedByTheProgram;  // else the user closes it by its frame
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"destroyed", true, {"created", "in session", "returned"}},
      {"closed by its frame", false, {"created", "in session", "closing", "returned"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eventLog.clear();
    // The session has to be registered before the window is loaded, because a modal LoadWindow
    // does not return until the window is gone. If the session ends with the dialog still open, it
    // is closed by its frame, which adds "closing" before "returned".
    ui.WhileModal([&] {
      Record("in session");
      EXPECT_TRUE(ui.BlockedByModal(ui::main::kMainWindowId));
      EXPECT_FALSE(ui.BlockedByModal(kDialogId));
      // A click on a blocked window is an error in the test's script, so it throws instead of
      // being ignored.
      EXPECT_THROW(ui.Click(ui::main::修改_按钮), std::logic_error);
      EXPECT_TEXT_EQ(ui.EditText(kDialogEdit), "fresh");
      if (c.destroyedByTheProgram) ui.DestroyComponent(kDialog);
    });
    ui.LoadWindow(kDialogLayout, {}, true);
    Record("returned");
    EXPECT_EQ(eventLog, c.events);
    EXPECT_FALSE(ui.Exists(kDialog));
    EXPECT_FALSE(ui.BlockedByModal(ui::main::kMainWindowId));
  }
}

// Destroying one control leaves its siblings, while destroying the window takes its controls
// along. The second opening must bring back the label and the text "fresh" in place of "typed".
TEST_F(SecondWindowTest, EachOpeningIsANewInstanceAndADestroyedOneIsGone) {
  ui.LoadWindow(kDialogLayout, ui::main::MainWindow, false);
  EXPECT_FALSE(ui.BlockedByModal(ui::main::kMainWindowId));
  ui.Type(kDialogEdit, "typed");
  ui.DestroyComponent(kDialogLabel);
  EXPECT_FALSE(ui.Exists(kDialogLabel));
  EXPECT_TRUE(ui.Exists(kDialogEdit));
  ui.DestroyComponent(kDialog);
  EXPECT_FALSE(ui.Exists(kDialogEdit));
  EXPECT_EQ(ui.Window(kDialogId), nullptr);

  ui.LoadWindow(kDialogLayout, ui::main::MainWindow, false);
  // Openings counts the loads so far, including the instance already destroyed.
  EXPECT_EQ(ui.Openings(kDialogId), 2);
  EXPECT_TEXT_EQ(ui.EditText(kDialogEdit), "fresh");
  EXPECT_TRUE(ui.Exists(kDialogLabel));
  EXPECT_EQ(eventLog, (std::vector<std::string>{"created", "created"}));
}

TEST_F(SecondWindowTest, KeyAndMouseEventsCarryTheirArguments) {
  ui.LoadWindow(kDialogLayout, {}, false);
  // Drops the "created" entry from loading, so that the log holds nothing but the events sent
  // below.
  eventLog.clear();
  ui.PressKey(kDialogEdit, rt::kKeyEnter, 0);
  ui.PressKey(kDialogEdit, rt::kKeyTab, rt::kShiftShift);
  ui.MouseDown(kDialogLabel, 3, 4, rt::kShiftCtrl);
  ui.MouseDown(kDialog, 50, 60, 0);
  ui.MouseDown(ui::main::MainWindow, 1, 1, 0);  // MainWindow takes no presses
  // Modifiers arrive as numbers, Shift as 2 and Ctrl as 1. The press on the label reaches the
  // label's handler alone, with no extra "window" line, and the press on MainWindow adds nothing.
  EXPECT_EQ(eventLog, (std::vector<std::string>{"key 13 0", "key 9 2", "label 3 4 1",
                                                "window 50 60 0"}));
}

}  // namespace
